#include <VEXLOUtils/Stage.h>

#include "qt/Latin1Text_p.h"
#include "stages/StageLabel_p.h"
#include "stages/StageTypeKeys_p.h"

#include <boost/make_shared.hpp>

#include <cstddef>
#include <utility>

namespace VEXLOUtils {

Stage::Stage()
    : QObject(nullptr)
    , m_tippingVector{0.0, 0.0, 1.0, 0.0, 0.0, 1.0}
{
}

Stage::Stage(const std::string& label)
    : QObject(nullptr)
{
    setLabel(label);
}

Stage::~Stage() = default;

std::string Stage::Label() const { return m_label; }

void Stage::setLabel(std::string label)
{
    if (label.empty())
        return;
    m_label = detail::normaliseStageLabel(label);
}

int Stage::getStageID() const { return m_stageID; }
void Stage::setStageID(int id) { m_stageID = id; }
int Stage::getStageType() const { return m_stageType; }
void Stage::setStageType(int type) { m_stageType = type; }

void Stage::setStageType(std::string key)
{
    int stageType = 0;
    if (!detail::findStageTypeKey(key, stageType))
        detail::reportUndefinedStageTypeKey(key); // the type keeps its old value while the box is open
    m_stageType = stageType;
}

std::string Stage::getTypeString() const { return m_typeString; }
void Stage::setTypeString(std::string typeString) { m_typeString = std::move(typeString); }
const std::string Stage::getDescription() const { return m_description; }
void Stage::setDescription(std::string& description) { m_description = description; }

std::vector<double> Stage::getTippingVector() const { return m_tippingVector; }
void Stage::setTippingVector(std::vector<double> tipping) { m_tippingVector = std::move(tipping); }
double Stage::getToolLength() const { return m_toolLength; }
void Stage::setToolLength(double length) { m_toolLength = length; }
double Stage::getToolHeight() const { return m_toolHeight; }
void Stage::setToolHeight(double height) { m_toolHeight = height; }
double Stage::getToolWidth() const { return m_toolWidth; }
void Stage::setToolWidth(double width) { m_toolWidth = width; }

void Stage::SetAllowedOperationTypes(const std::vector<std::string>& types) { m_allowedOperationTypes = types; }
std::vector<std::string> Stage::AllowedOperationTypes() const { return m_allowedOperationTypes; }

bool Stage::isAllowedOperationType(const std::string& name)
{
    for (const std::string& type : m_allowedOperationTypes) {
        if (type == name)
            return true;
    }
    return false;
}

void Stage::AddCostProperty(boost::shared_ptr<VEXLOData::CostProperty> property)
{
    m_costProperties.push_back(std::move(property));
}

int Stage::CostPropertyCount() const
{
    return static_cast<int>(m_costProperties.size());
}

boost::shared_ptr<VEXLOData::CostProperty> Stage::CostPropertyAt(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_costProperties.size())
        return {};
    return m_costProperties[static_cast<std::size_t>(index)];
}

void Stage::SetCostPropertyAt(int index, boost::shared_ptr<VEXLOData::CostProperty> property)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_costProperties.size())
        return;
    m_costProperties[static_cast<std::size_t>(index)].swap(property); // the old share goes with `property`
}

boost::shared_ptr<Stage> Stage::clone() const
{
    // The same as copying into a default-constructed stage: copyTo overwrites everything in
    // which the two constructors differ. The label constructor with an empty label just
    // does not allocate the six default tipping values that the copy replaces at once.
    boost::shared_ptr<Stage> copy = boost::make_shared<Stage>(std::string());
    copyTo(copy);
    return copy;
}

void Stage::copyTo(boost::shared_ptr<Stage> target) const
{
    if (!target)
        return;

    // Everything that can run out of memory is built first, so a failure leaves the target
    // as it was. The entry count is taken now: on itself, the copies must not be walked again.
    const std::size_t sourceCount = m_costProperties.size();
    std::vector<boost::shared_ptr<VEXLOData::CostProperty>> costProperties;
    costProperties.reserve(target->m_costProperties.size() + sourceCount);
    costProperties.insert(costProperties.end(), target->m_costProperties.begin(), target->m_costProperties.end());
    for (std::size_t i = 0; i < sourceCount; ++i) {
        const boost::shared_ptr<VEXLOData::CostProperty>& entry = m_costProperties[i];
        costProperties.push_back(entry ? entry->clone() : boost::shared_ptr<VEXLOData::CostProperty>());
    }
    std::vector<double> tippingVector = m_tippingVector;
    std::vector<std::string> allowedOperationTypes = m_allowedOperationTypes;

    // Last to fail, and it changes nothing when it does.
    target->setLabel(m_label);

    target->m_stageID = m_stageID;
    target->m_stageType = m_stageType;
    target->m_tippingVector.swap(tippingVector);
    target->m_allowedOperationTypes.swap(allowedOperationTypes);
    target->m_toolHeight = m_toolHeight;
    target->m_toolLength = m_toolLength;
    target->m_toolWidth = m_toolWidth;
    target->m_costProperties.swap(costProperties);
}

QString Stage::labelText() const { return detail::latin1Text(Label()); }
void Stage::setLabelText(const QString& label) { setLabel(detail::latin1Bytes(label)); }
QString Stage::typeStringText() const { return detail::latin1Text(getTypeString()); }
void Stage::setTypeStringText(const QString& typeString) { setTypeString(detail::latin1Bytes(typeString)); }
QString Stage::descriptionText() const { return detail::latin1Text(getDescription()); }

void Stage::setDescriptionText(const QString& description)
{
    std::string bytes = detail::latin1Bytes(description);
    setDescription(bytes);
}

QVector<double> Stage::tippingVectorValues() const
{
    const std::vector<double> tipping = getTippingVector();
    return QVector<double>(tipping.begin(), tipping.end());
}

QStringList Stage::allowedOperationTypeTexts() const
{
    QStringList texts;
    for (const std::string& type : AllowedOperationTypes())
        texts.append(detail::latin1Text(type));
    return texts;
}

} // namespace VEXLOUtils
