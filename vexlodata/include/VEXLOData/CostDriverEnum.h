#pragma once

#include <VEXLOData/vexlodata_export.h>

#include <string>

namespace VEXLOData {

/// An enumerated cost driver: one choice out of a list, with the number and the text that
/// stand for it (a drawing type, say, with the value 2.0 and the text "deep draw").
class VEXLODATA_EXPORT CostDriverEnum
{
public:
    CostDriverEnum();                                       ///< Value 0 and an empty text.
    CostDriverEnum(double value, std::string text);         ///< A choice with its value and text.
    CostDriverEnum(const CostDriverEnum& other);            ///< Copies value and text.
    CostDriverEnum& operator=(const CostDriverEnum& other); ///< Copies value and text.
    virtual ~CostDriverEnum();

    /// The number of the current choice.
    virtual double getValue() const;
    /// The text of the current choice.
    virtual std::string getString() const;

    void setValue(double value);             ///< Replaces the value.
    void setString(const std::string& text); ///< Replaces the text.

private:
    double m_value = 0.0;
    std::string m_text;
};

} // namespace VEXLOData
