/*
 * Keeps a name and a value as independent members; copies share nothing, so changing a clone
 * leaves its source as it was.
 */
#include <VEXLOData/CostProperty.h>

#include <boost/make_shared.hpp>

#include <utility>

namespace VEXLOData {

CostProperty::CostProperty() = default;

CostProperty::CostProperty(std::string name, double value)
    : m_name(std::move(name))
    , m_value(value)
{
}

CostProperty::CostProperty(const CostProperty& other) = default;
CostProperty& CostProperty::operator=(const CostProperty& other) = default;
CostProperty::~CostProperty() = default;

boost::shared_ptr<CostProperty> CostProperty::clone() const
{
    // Always builds a plain CostProperty, so a derived object cloned through this version would
    // lose its own members.
    return boost::make_shared<CostProperty>(*this);
}

std::string CostProperty::name() const { return m_name; }
void CostProperty::setName(const std::string& name) { m_name = name; }
double CostProperty::value() const { return m_value; }
void CostProperty::setValue(double value) { m_value = value; }

} // namespace VEXLOData
