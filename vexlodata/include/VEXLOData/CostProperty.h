#pragma once

#include "VEXLOData/vexlodata_export.h"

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
    CostProperty();
    CostProperty(std::string name, double value);
    CostProperty(const CostProperty& other);
    CostProperty& operator=(const CostProperty& other);
    virtual ~CostProperty();

    /// A new property equal to this one, owned by the returned pointer.
    virtual boost::shared_ptr<CostProperty> clone() const;

    std::string name() const;
    void setName(const std::string& name);
    double value() const;
    void setValue(double value);

private:
    std::string m_name;
    double m_value = 0.0;
};

} // namespace VEXLOData
