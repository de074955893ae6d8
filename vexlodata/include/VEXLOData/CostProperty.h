#pragma once

#include <VEXLOData/vexlodata_export.h>

#include <boost/shared_ptr.hpp>

#include <string>

namespace VEXLOData {

/// A named cost figure of a stage, such as a die's material cost.
///
/// Stages hold properties through boost::shared_ptr and duplicate them with clone() when a
/// stage is copied; a derived class overrides clone() to copy itself whole.
class VEXLODATA_EXPORT CostProperty
{
public:
    CostProperty();                                     ///< An unnamed property of value 0.
    CostProperty(std::string name, double value);       ///< A property with a name and value.
    CostProperty(const CostProperty& other);            ///< Copies name and value.
    CostProperty& operator=(const CostProperty& other); ///< Copies name and value.
    virtual ~CostProperty();

    /// A new property equal to this one, owned by the returned pointer.
    virtual boost::shared_ptr<CostProperty> clone() const;

    std::string name() const;              ///< The property's name.
    void setName(const std::string& name); ///< Replaces the name.
    double value() const;                  ///< The property's value.
    void setValue(double value);           ///< Replaces the value.

private:
    std::string m_name;
    double m_value = 0.0;
};

} // namespace VEXLOData
