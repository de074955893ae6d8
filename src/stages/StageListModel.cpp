#include <VEXLOUtils/StageListModel.h>

#include <VEXLOUtils/DrawingStage.h>

#include "stages/StageChanges_p.h"

#include <QDataStream>
#include <QIODevice>
#include <QMetaProperty>
#include <QMimeData>
#include <QVector>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace VEXLOUtils {

const char* const StageListModel::mimeType = "application/x-vexloutils-stages";

namespace {

using Role = StageListModel::Role;

// The roles of the stage properties, in the order of the enum, with their names.
struct PropertyRole
{
    Role role;
    const char* name;
};

constexpr PropertyRole propertyRoles[] = {
    {StageListModel::LabelRole, "label"},
    {StageListModel::StageIDRole, "stageID"},
    {StageListModel::StageTypeRole, "stageType"},
    {StageListModel::TypeStringRole, "typeString"},
    {StageListModel::DescriptionRole, "description"},
    {StageListModel::ToolLengthRole, "toolLength"},
    {StageListModel::ToolHeightRole, "toolHeight"},
    {StageListModel::ToolWidthRole, "toolWidth"},
    {StageListModel::TippingVectorRole, "tippingVector"},
    {StageListModel::AllowedOperationTypesRole, "allowedOperationTypes"},
    {StageListModel::CostPropertyCountRole, "costPropertyCount"},
    {StageListModel::DrawingTypeValueRole, "drawingTypeValue"},
    {StageListModel::DrawingTypeStringRole, "drawingTypeString"},
};
constexpr int propertyRoleCount = static_cast<int>(sizeof propertyRoles / sizeof propertyRoles[0]);
constexpr int firstDrawingRole = StageListModel::DrawingTypeValueRole;

/// The property of each role, found once by name in the meta-objects: a Stage's own, and a
/// DrawingStage's, whose indexes a subclass keeps.
struct RoleProperties
{
    QMetaProperty properties[propertyRoleCount];

    RoleProperties()
    {
        for (int i = 0; i < propertyRoleCount; ++i) {
            const QMetaObject& meta = propertyRoles[i].role >= firstDrawingRole ? DrawingStage::staticMetaObject
                                                                                 : Stage::staticMetaObject;
            properties[i] = meta.property(meta.indexOfProperty(propertyRoles[i].name));
        }
    }

    static const RoleProperties& instance()
    {
        static const RoleProperties roles;
        return roles;
    }
};

/// The property of a role of the stage, Qt::DisplayRole and Qt::EditRole being the label; an
/// invalid property for other roles and for the drawing type roles of a plain stage.
QMetaProperty propertyOf(const Stage& stage, int role)
{
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        role = StageListModel::LabelRole;
    const int at = role - StageListModel::LabelRole;
    if (at < 0 || at >= propertyRoleCount)
        return QMetaProperty();
    if (role >= firstDrawingRole && !qobject_cast<const DrawingStage*>(&stage))
        return QMetaProperty();
    return RoleProperties::instance().properties[at];
}

/// The roles each change signal changes, by the signal's index in the meta-object: those of
/// the properties it notifies, the label also being the display and edit text. Indexes of
/// Stage's signals are the same in a DrawingStage, whose meta-object has them all.
const std::vector<QVector<int>>& rolesOfSignals()
{
    static const std::vector<QVector<int>> roles = [] {
        std::vector<QVector<int>> bySignal(static_cast<std::size_t>(DrawingStage::staticMetaObject.methodCount()));
        const RoleProperties& properties = RoleProperties::instance();
        for (int i = 0; i < propertyRoleCount; ++i) {
            QVector<int>& changed = bySignal.at(static_cast<std::size_t>(properties.properties[i].notifySignalIndex()));
            if (propertyRoles[i].role == StageListModel::LabelRole)
                changed << Qt::DisplayRole << Qt::EditRole;
            changed << propertyRoles[i].role;
        }
        return bySignal;
    }();
    return roles;
}

/// The roles the change signal of that index changes; none for another index.
const QVector<int>& rolesChangedBy(int signalIndex)
{
    static const QVector<int> none;
    const std::vector<QVector<int>>& roles = rolesOfSignals();
    return signalIndex >= 0 && static_cast<std::size_t>(signalIndex) < roles.size()
        ? roles[static_cast<std::size_t>(signalIndex)]
        : none;
}

/// Drops the model's one connection to the stage.
void unfollow(StageListModel& model, Stage& stage)
{
    QObject::disconnect(&stage, &Stage::changed, &model, nullptr);
    detail::countModelFollowers(-1);
}

bool isNumber(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

/// `value` as a value of the property's type, when it is one: a text only for a text, a
/// number for a number (for an integer only a whole number in range), anything else only of
/// the very type.
bool valueFor(const QMetaProperty& property, const QVariant& value, QVariant& converted)
{
    const int wanted = property.userType();
    const int given = value.userType();
    if (wanted == QMetaType::Double) {
        if (!isNumber(given))
            return false;
        converted = QVariant(value.toDouble());
        return true;
    }
    if (wanted == QMetaType::Int) {
        if (!isNumber(given))
            return false;
        if (given == QMetaType::Double || given == QMetaType::Float) {
            const double number = value.toDouble();
            if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
                || std::trunc(number) != number)
                return false;
            converted = QVariant(static_cast<int>(number));
            return true;
        }
        if (given == QMetaType::ULongLong || given == QMetaType::UInt || given == QMetaType::UShort) {
            const qulonglong number = value.toULongLong();
            if (number > static_cast<qulonglong>(std::numeric_limits<int>::max()))
                return false;
            converted = QVariant(static_cast<int>(number));
            return true;
        }
        const qlonglong number = value.toLongLong();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return false;
        converted = QVariant(static_cast<int>(number));
        return true;
    }
    if (given != wanted)
        return false;
    converted = value;
    return true;
}

} // namespace

class StageListModel::Private
{
public:
    std::vector<boost::shared_ptr<Stage>> stages;
    /// The row of each stage, kept right by every insert, removal and move.
    QHash<const QObject*, int> rows;
};

StageListModel::StageListModel(QObject* parent)
    : QAbstractListModel(parent)
    , d(new Private)
{
}

StageListModel::~StageListModel()
{
    for (const boost::shared_ptr<Stage>& stage : d->stages)
        unfollow(*this, *stage);
}

void StageListModel::setStages(std::vector<boost::shared_ptr<Stage>> stages)
{
    // Built aside first: running out of memory leaves the model as it was.
    QHash<const QObject*, int> rows;
    rows.reserve(static_cast<int>(std::min<std::size_t>(stages.size(), std::numeric_limits<int>::max())));
    std::vector<boost::shared_ptr<Stage>> held;
    held.reserve(stages.size());
    for (boost::shared_ptr<Stage>& stage : stages) {
        if (!stage || rows.contains(stage.get()))
            continue;
        rows.insert(stage.get(), static_cast<int>(held.size()));
        held.push_back(std::move(stage));
    }

    beginResetModel();
    for (const boost::shared_ptr<Stage>& stage : d->stages)
        unfollow(*this, *stage);
    d->stages.swap(held);
    d->rows.swap(rows);
    for (const boost::shared_ptr<Stage>& stage : d->stages)
        connectStage(stage.get());
    endResetModel();
    // The shares of the stages no longer held go with `held`.
}

std::vector<boost::shared_ptr<Stage>> StageListModel::stages() const { return d->stages; }

boost::shared_ptr<Stage> StageListModel::stageAt(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= d->stages.size())
        return {};
    return d->stages[static_cast<std::size_t>(row)];
}

int StageListModel::rowOf(const Stage* stage) const { return d->rows.value(stage, -1); }

bool StageListModel::insertStage(int row, boost::shared_ptr<Stage> stage)
{
    if (!stage || d->rows.contains(stage.get()) || !canInsert(row, QModelIndex()))
        return false;
    d->stages.reserve(d->stages.size() + 1);
    d->rows.reserve(d->rows.size() + 1);
    beginInsertRows(QModelIndex(), row, row);
    Stage* const inserted = stage.get();
    d->stages.insert(d->stages.begin() + row, std::move(stage));
    renumber(row, static_cast<int>(d->stages.size()));
    connectStage(inserted);
    endInsertRows();
    return true;
}

int StageListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(d->stages.size());
}

QVariant StageListModel::data(const QModelIndex& index, int role) const
{
    if (!holds(index))
        return QVariant();
    Stage* const stage = d->stages[static_cast<std::size_t>(index.row())].get();
    if (role == StageRole)
        return QVariant::fromValue<QObject*>(stage);
    const QMetaProperty property = propertyOf(*stage, role);
    return property.isValid() ? property.read(stage) : QVariant();
}

bool StageListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!holds(index))
        return false;
    Stage* const stage = d->stages[static_cast<std::size_t>(index.row())].get();
    const QMetaProperty property = propertyOf(*stage, role);
    QVariant converted;
    if (!property.isValid() || !property.isWritable() || !valueFor(property, value, converted))
        return false;
    // The stage's change signal, if any, gives the dataChanged().
    return property.write(stage, converted);
}

Qt::ItemFlags StageListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled
         | Qt::ItemNeverHasChildren;
}

QVariant StageListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == 0)
        return QStringLiteral("Label");
    return QAbstractListModel::headerData(section, orientation, role);
}

QHash<int, QByteArray> StageListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    for (const PropertyRole& role : propertyRoles)
        names.insert(role.role, QByteArray(role.name));
    names.insert(StageRole, QByteArrayLiteral("stage"));
    return names;
}

bool StageListModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (count < 1 || !canInsert(row, parent))
        return false;
    std::vector<boost::shared_ptr<Stage>> made;
    made.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        made.push_back(boost::make_shared<Stage>());
    d->stages.reserve(d->stages.size() + made.size());
    d->rows.reserve(d->rows.size() + count);
    beginInsertRows(QModelIndex(), row, row + count - 1);
    d->stages.insert(d->stages.begin() + row, made.begin(), made.end());
    renumber(row, static_cast<int>(d->stages.size()));
    for (const boost::shared_ptr<Stage>& stage : made)
        connectStage(stage.get());
    endInsertRows();
    return true;
}

bool StageListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count < 1 || count > rowCount() - row)
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    const auto first = d->stages.begin() + row;
    const auto last = first + count;
    std::vector<boost::shared_ptr<Stage>> removed(std::make_move_iterator(first), std::make_move_iterator(last));
    d->stages.erase(first, last);
    for (const boost::shared_ptr<Stage>& stage : removed)
        releaseStage(stage.get());
    renumber(row, static_cast<int>(d->stages.size()));
    endRemoveRows();
    return true; // the shares go with `removed`
}

bool StageListModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                              const QModelIndex& destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || sourceRow < 0 || count < 1
        || count > rowCount() - sourceRow || destinationChild < 0 || destinationChild > rowCount())
        return false;
    if (!beginMoveRows(QModelIndex(), sourceRow, sourceRow + count - 1, QModelIndex(), destinationChild))
        return false;
    const auto begin = d->stages.begin();
    if (destinationChild > sourceRow) {
        std::rotate(begin + sourceRow, begin + sourceRow + count, begin + destinationChild);
        renumber(sourceRow, destinationChild);
    } else {
        std::rotate(begin + destinationChild, begin + sourceRow, begin + sourceRow + count);
        renumber(destinationChild, sourceRow + count);
    }
    endMoveRows();
    return true;
}

QStringList StageListModel::mimeTypes() const { return {QString::fromLatin1(mimeType)}; }

QMimeData* StageListModel::mimeData(const QModelIndexList& indexes) const
{
    std::vector<int> rows;
    for (const QModelIndex& index : indexes) {
        if (index.isValid() && index.model() == this)
            rows.push_back(index.row());
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty())
        return nullptr;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (int row : rows)
        out << *d->stages[static_cast<std::size_t>(row)];
    if (out.status() != QDataStream::Ok)
        return nullptr;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(mimeType), bytes);
    return data;
}

bool StageListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                  const QModelIndex& parent)
{
    if (action == Qt::IgnoreAction)
        return true;
    if (!data || (action != Qt::CopyAction && action != Qt::MoveAction) || column > 0)
        return false;
    // Dropped on a row: before it.
    int at = row;
    QModelIndex none;
    if (at < 0)
        at = parent.isValid() && parent.model() == this ? parent.row() : rowCount();
    if (!canInsert(at, none) || !data->hasFormat(QString::fromLatin1(mimeType)))
        return false;

    // Every stage is read before anything is inserted: bytes that are not whole stage forms
    // leave the model as it was.
    const QByteArray bytes = data->data(QString::fromLatin1(mimeType));
    QDataStream in(bytes);
    std::vector<boost::shared_ptr<Stage>> copies;
    while (!in.atEnd()) {
        boost::shared_ptr<Stage> copy;
        in >> copy;
        if (in.status() != QDataStream::Ok)
            return false;
        copies.push_back(std::move(copy));
    }
    if (copies.empty())
        return false;
    const int count = static_cast<int>(std::min<std::size_t>(copies.size(), std::numeric_limits<int>::max() - rowCount()));
    d->stages.reserve(d->stages.size() + static_cast<std::size_t>(count));
    d->rows.reserve(d->rows.size() + count);
    beginInsertRows(QModelIndex(), at, at + count - 1);
    d->stages.insert(d->stages.begin() + at, copies.begin(), copies.begin() + count);
    renumber(at, static_cast<int>(d->stages.size()));
    for (int i = 0; i < count; ++i)
        connectStage(copies[static_cast<std::size_t>(i)].get());
    endInsertRows();
    return true;
}

Qt::DropActions StageListModel::supportedDropActions() const { return Qt::CopyAction | Qt::MoveAction; }

Qt::DropActions StageListModel::supportedDragActions() const { return Qt::CopyAction | Qt::MoveAction; }

void StageListModel::connectStage(Stage* stage)
{
    // One connection a stage: changed() follows every change signal, with its index.
    connect(stage, &Stage::changed, this, [this, stage](int signalIndex) {
        const QVector<int>& roles = rolesChangedBy(signalIndex);
        const auto row = d->rows.constFind(stage);
        if (row == d->rows.constEnd() || roles.isEmpty())
            return;
        const QModelIndex changed = createIndex(*row, 0);
        Q_EMIT dataChanged(changed, changed, roles);
    });
    detail::countModelFollowers(1);
}

void StageListModel::releaseStage(Stage* stage)
{
    unfollow(*this, *stage);
    d->rows.remove(stage);
}

void StageListModel::renumber(int from, int to)
{
    for (int row = from; row < to; ++row)
        d->rows.insert(d->stages[static_cast<std::size_t>(row)].get(), row);
}

bool StageListModel::holds(const QModelIndex& index) const
{
    // A stale index (not a persistent one) may name a row that has gone.
    return index.isValid() && index.model() == this && index.column() == 0 && index.row() >= 0
        && static_cast<std::size_t>(index.row()) < d->stages.size();
}

bool StageListModel::canInsert(int row, const QModelIndex& parent) const
{
    return !parent.isValid() && row >= 0 && row <= rowCount();
}

} // namespace VEXLOUtils
