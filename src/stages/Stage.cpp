#include <VEXLOUtils/Stage.h>

#include "qt/QtText_p.h"
#include "stages/StageChanges_p.h"
#include "stages/StageLabel_p.h"
#include "stages/StageTypeKeys_p.h"

#include <QMetaMethod>

#include <boost/make_shared.hpp>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <utility>

namespace VEXLOUtils {

namespace {

// A double changes when its bits do: -0.0 after 0.0 is stored and announced, the same NaN
// again is not, as a value compared with == would have it the other way round.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

/// The receivers of changed() of every stage, kept by connectNotify() and disconnectNotify(),
/// and the stage list models' own count of theirs. A count that stayed high (a sender
/// destroyed while connected does not tell) costs only an emission nobody receives.
std::atomic<int> changeReceivers{0};
std::atomic<int> modelFollowers{0};

const QMetaMethod& changedSignal()
{
    static const QMetaMethod signal = QMetaMethod::fromSignal(&Stage::changed);
    return signal;
}

/// Stores `value` into `field` and says whether that changed it.
template <typename Field, typename Value>
bool store(Field& field, Value&& value)
{
    if (field == value)
        return false;
    field = std::forward<Value>(value);
    return true;
}

bool store(double& field, double value)
{
    if (sameBits(field, value))
        return false;
    field = value;
    return true;
}

bool store(std::vector<double>& field, std::vector<double>&& value)
{
    if (sameBits(field, value))
        return false;
    field.swap(value);
    return true;
}

} // namespace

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
    if (store(m_label, detail::normaliseStageLabel(label)))
        detail::emitChange<&Stage::labelChanged>(*this);
}

int Stage::getStageID() const { return m_stageID; }

void Stage::setStageID(int id)
{
    if (store(m_stageID, id))
        detail::emitChange<&Stage::stageIDChanged>(*this);
}

int Stage::getStageType() const { return m_stageType; }

void Stage::setStageType(int type)
{
    if (store(m_stageType, type))
        detail::emitChange<&Stage::stageTypeChanged>(*this);
}

void Stage::setStageType(std::string key)
{
    int stageType = 0;
    if (!detail::findStageTypeKey(key, stageType))
        detail::reportUndefinedStageTypeKey(key); // the type keeps its old value while the box is open
    setStageType(stageType);                      // compared with the type as the box left it
}

void Stage::setStageTypeKey(const QString& key) { setStageType(detail::stdText(key)); }

std::string Stage::getTypeString() const { return m_typeString; }

void Stage::setTypeString(std::string typeString)
{
    if (store(m_typeString, std::move(typeString)))
        detail::emitChange<&Stage::typeStringChanged>(*this);
}

const std::string Stage::getDescription() const { return m_description; }

void Stage::setDescription(std::string& description)
{
    if (store(m_description, description))
        detail::emitChange<&Stage::descriptionChanged>(*this);
}

std::vector<double> Stage::getTippingVector() const { return m_tippingVector; }

void Stage::setTippingVector(std::vector<double> tipping)
{
    if (store(m_tippingVector, std::move(tipping)))
        detail::emitChange<&Stage::tippingVectorChanged>(*this);
}

double Stage::getToolLength() const { return m_toolLength; }

void Stage::setToolLength(double length)
{
    if (store(m_toolLength, length))
        detail::emitChange<&Stage::toolLengthChanged>(*this);
}

double Stage::getToolHeight() const { return m_toolHeight; }

void Stage::setToolHeight(double height)
{
    if (store(m_toolHeight, height))
        detail::emitChange<&Stage::toolHeightChanged>(*this);
}

double Stage::getToolWidth() const { return m_toolWidth; }

void Stage::setToolWidth(double width)
{
    if (store(m_toolWidth, width))
        detail::emitChange<&Stage::toolWidthChanged>(*this);
}

void Stage::SetAllowedOperationTypes(const std::vector<std::string>& types)
{
    if (store(m_allowedOperationTypes, types))
        detail::emitChange<&Stage::allowedOperationTypesChanged>(*this);
}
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
    detail::emitChange<&Stage::costPropertyCountChanged>(*this);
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
    // Nothing can be connected to a stage made here, so its signals are not emitted.
    boost::shared_ptr<Stage> copy = boost::make_shared<Stage>(std::string());
    copyInto(*copy, Announce::No);
    return copy;
}

void Stage::copyTo(boost::shared_ptr<Stage> target) const
{
    if (target)
        copyInto(*target, Announce::Yes);
}

void Stage::copyInto(Stage& to, Announce announce) const
{
    // Everything that can run out of memory is built first, so a failure leaves the target
    // as it was. The entry count is taken now: on itself, the copies must not be walked again.
    const std::size_t sourceCount = m_costProperties.size();
    std::vector<boost::shared_ptr<VEXLOData::CostProperty>> costProperties;
    costProperties.reserve(to.m_costProperties.size() + sourceCount);
    costProperties.insert(costProperties.end(), to.m_costProperties.begin(), to.m_costProperties.end());
    for (std::size_t i = 0; i < sourceCount; ++i) {
        const boost::shared_ptr<VEXLOData::CostProperty>& entry = m_costProperties[i];
        costProperties.push_back(entry ? entry->clone() : boost::shared_ptr<VEXLOData::CostProperty>());
    }
    std::vector<double> tippingVector = m_tippingVector;
    std::vector<std::string> allowedOperationTypes = m_allowedOperationTypes;
    // An empty label leaves the target's as it is.
    const bool relabel = !m_label.empty();
    std::string label = relabel ? detail::normaliseStageLabel(m_label) : std::string();

    // Nothing below can fail. The target is written whole before any of its signals is
    // emitted, so a receiver sees every field of the copy, whichever signal it follows.
    // The fields are written in this order (a braced list is evaluated left to right).
    const struct
    {
        bool changed;
        void (Stage::*signal)();
    } changes[] = {
        {relabel && store(to.m_label, std::move(label)), &Stage::labelChanged},
        {store(to.m_stageID, m_stageID), &Stage::stageIDChanged},
        {store(to.m_stageType, m_stageType), &Stage::stageTypeChanged},
        {store(to.m_tippingVector, std::move(tippingVector)), &Stage::tippingVectorChanged},
        {store(to.m_allowedOperationTypes, std::move(allowedOperationTypes)), &Stage::allowedOperationTypesChanged},
        {store(to.m_toolHeight, m_toolHeight), &Stage::toolHeightChanged},
        {store(to.m_toolLength, m_toolLength), &Stage::toolLengthChanged},
        {store(to.m_toolWidth, m_toolWidth), &Stage::toolWidthChanged},
        {sourceCount != 0, &Stage::costPropertyCountChanged},
    };
    to.m_costProperties.swap(costProperties);

    if (announce == Announce::No)
        return;
    for (const auto& change : changes) {
        if (change.changed)
            to.announce(change.signal);
    }
}

void Stage::announce(void (Stage::*signal)())
{
    Q_EMIT (this->*signal)();
    if (detail::stageChangesFollowed())
        Q_EMIT changed(QMetaMethod::fromSignal(signal).methodIndex());
}

bool detail::stageChangesFollowed()
{
    return changeReceivers.load(std::memory_order_relaxed) > 0 || modelFollowers.load(std::memory_order_relaxed) > 0;
}

void detail::countModelFollowers(int change) { modelFollowers.fetch_add(change, std::memory_order_relaxed); }

void Stage::connectNotify(const QMetaMethod& signal)
{
    if (signal == changedSignal())
        changeReceivers.fetch_add(1, std::memory_order_relaxed);
    QObject::connectNotify(signal);
}

void Stage::disconnectNotify(const QMetaMethod& signal)
{
    // A disconnect of every signal at once names none and leaves the count as it was.
    if (signal == changedSignal())
        changeReceivers.fetch_sub(1, std::memory_order_relaxed);
    QObject::disconnectNotify(signal);
}

// A property write of the text the property reads is an editor writing back what it
// showed: it changes nothing, so neither the label rule nor a lossy conversion runs on it.
QString Stage::labelText() const { return detail::qtText(m_label); }

void Stage::setLabelText(const QString& label)
{
    if (label != labelText())
        setLabel(detail::stdText(label));
}

QString Stage::typeStringText() const { return detail::qtText(m_typeString); }

void Stage::setTypeStringText(const QString& typeString)
{
    if (typeString != typeStringText())
        setTypeString(detail::stdText(typeString));
}

QString Stage::descriptionText() const { return detail::qtText(m_description); }

void Stage::setDescriptionText(const QString& description)
{
    if (description == descriptionText())
        return;
    std::string bytes = detail::stdText(description);
    setDescription(bytes);
}

QVector<double> Stage::tippingVectorValues() const
{
    const std::vector<double> tipping = getTippingVector();
    return QVector<double>(tipping.begin(), tipping.end());
}

void Stage::setTippingVectorValues(const QVector<double>& tipping)
{
    setTippingVector(std::vector<double>(tipping.begin(), tipping.end()));
}

QStringList Stage::allowedOperationTypeTexts() const
{
    QStringList texts;
    for (const std::string& type : AllowedOperationTypes())
        texts.append(detail::qtText(type));
    return texts;
}

void Stage::setAllowedOperationTypeTexts(const QStringList& types)
{
    if (types == allowedOperationTypeTexts())
        return;
    std::vector<std::string> converted;
    converted.reserve(static_cast<std::size_t>(types.size()));
    for (const QString& type : types)
        converted.push_back(detail::stdText(type));
    SetAllowedOperationTypes(converted);
}

} // namespace VEXLOUtils
