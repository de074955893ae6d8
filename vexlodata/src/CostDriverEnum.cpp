/*
 * Stores a number and a text that are never checked against each other, so changing the choice
 * takes both setValue and setString.
 */
#include <VEXLOData/CostDriverEnum.h>

#include <utility>

namespace VEXLOData {

CostDriverEnum::CostDriverEnum() = default;

// The by-value text is moved into the member, sparing a second copy.
CostDriverEnum::CostDriverEnum(double value, std::string text)
    : m_value(value)
    , m_text(std::move(text))
{
}

CostDriverEnum::CostDriverEnum(const CostDriverEnum& other) = default;
CostDriverEnum& CostDriverEnum::operator=(const CostDriverEnum& other) = default;
CostDriverEnum::~CostDriverEnum() = default;

double CostDriverEnum::getValue() const { return m_value; }
std::string CostDriverEnum::getString() const { return m_text; }
void CostDriverEnum::setValue(double value) { m_value = value; }
void CostDriverEnum::setString(const std::string& text) { m_text = text; }

} // namespace VEXLOData
