#pragma once

#include <VEXLOUtils/QtFlavour.h>
#include <VEXLOUtils/Stage.h>
#include <VEXLOUtils/vexloutils_export.h>

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QVariant>

#include <boost/shared_ptr.hpp>

#include <memory>
#include <vector>

class QMimeData;

namespace VEXLOUtils {

/// A process's line-up of stages (OP 10, OP 20, OP 30) as a Qt list model, for a QListView,
/// a QTableView or a QML ListView: one row per stage, drawing stages included.
///
/// The model holds a share of each of its stages and follows their change signals: a change
/// made anywhere (a view, a script, the C interface) gives one dataChanged() for that row with
/// the roles of that property. A stage is held at most once; a stage the model no longer
/// holds is disconnected and its share released. Edits go through the stages' properties, so
/// a label written is normalised and a write of the value held changes nothing. Rows travel
/// as the stages' stream form (MIME type `application/x-vexloutils-stages`): a drop or a paste
/// inserts copies, never the stages of another model.
/// @code
///   VEXLOUtils::StageListModel model;
///   model.setStages({boost::make_shared<VEXLOUtils::Stage>("OP10"),
///                    boost::make_shared<VEXLOUtils::Stage>("OP20")});
///   QListView view;
///   view.setModel(&model);                               // shows "OP 10", "OP 20"
///   model.stageAt(1)->setToolLength(120.0);              // dataChanged(row 1, ToolLengthRole)
///   model.setData(model.index(0), QStringLiteral("OP5")); // labelled "OP 5"
/// @endcode
class VEXLOUTILS_EXPORT StageListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    /// One role per stage property, named as the property in roleNames(), and `stage`, the
    /// stage itself as a QObject*. Qt::DisplayRole and Qt::EditRole are the label too. The
    /// drawing type roles are empty for a stage that is not a DrawingStage.
    enum Role {
        LabelRole = Qt::UserRole + 1,
        StageIDRole,
        StageTypeRole,
        TypeStringRole,
        DescriptionRole,
        ToolLengthRole,
        ToolHeightRole,
        ToolWidthRole,
        TippingVectorRole,
        AllowedOperationTypesRole,
        CostPropertyCountRole,
        DrawingTypeValueRole,
        DrawingTypeStringRole,
        StageRole,
    };
    Q_ENUM(Role)

    /// The MIME type of rows dragged, copied or dropped: the stream forms of their stages,
    /// one after the other, in row order.
    static const char* const mimeType;

    /// An empty line-up.
    explicit StageListModel(QObject* parent = nullptr);
    /// Disconnects from the stages and releases the model's shares.
    ~StageListModel() override;

    /// Replaces the line-up (a model reset). Empty pointers, and a stage met a second time,
    /// are left out.
    void setStages(std::vector<boost::shared_ptr<Stage>> stages);
    /// The stages, in row order.
    std::vector<boost::shared_ptr<Stage>> stages() const;
    /// The stage of the row, or an empty pointer outside 0 to rowCount() - 1.
    boost::shared_ptr<Stage> stageAt(int row) const;
    /// The row of the stage, or -1 when the model does not hold it.
    int rowOf(const Stage* stage) const;
    /// Inserts the stage before `row` (rowCount() appends). False, and no change, for an empty
    /// pointer, a stage the model holds already or a row outside 0 to rowCount().
    bool insertStage(int row, boost::shared_ptr<Stage> stage);

    /// The number of stages; 0 below a row.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    /// The role's value for the row's stage, read through its property; the stage itself for
    /// StageRole; empty for another role or an index not of this model.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    /// Writes the value through the stage's property: true when the property took it (a value
    /// equal to the one held is taken and changes nothing, so nothing is emitted). False for
    /// a role whose property is read-only, a value of another type (a number for a text, a
    /// text for a number, a fraction or an out-of-range number for an integer) or an invalid
    /// index.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    /// A row is selectable, enabled, editable and can be dragged; drops go between rows.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// `Label` over the one column, the row's number beside each row.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    /// Qt's role names and one per Role: the property's name, and `stage`.
    QHash<int, QByteArray> roleNames() const override;

    /// Inserts `count` new default stages before `row`.
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    /// Removes the rows; their stages are disconnected and released.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    /// Moves the rows, the same stages, to before `destinationChild`.
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                  int destinationChild) override;

    /// The one type of mimeType.
    QStringList mimeTypes() const override;
    /// The stream forms of the rows' stages, in row order (each row once).
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    /// Inserts copies of the stages in the data before `row` (or before `parent`'s row, or at
    /// the end). Bytes that are not whole stage forms are refused: false, and the model is
    /// unchanged.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    /// Qt::CopyAction and Qt::MoveAction.
    Qt::DropActions supportedDropActions() const override;
    /// Qt::CopyAction and Qt::MoveAction.
    Qt::DropActions supportedDragActions() const override;

private:
    VEXLOUTILS_NO_EXPORT void connectStage(Stage* stage);
    VEXLOUTILS_NO_EXPORT void releaseStage(Stage* stage);
    VEXLOUTILS_NO_EXPORT void renumber(int from, int to);
    VEXLOUTILS_NO_EXPORT bool holds(const QModelIndex& index) const;
    VEXLOUTILS_NO_EXPORT bool canInsert(int row, const QModelIndex& parent) const;

    // What the model holds lives behind a pointer, so that it can change without changing
    // the class's size or layout.
    class Private;
    const std::unique_ptr<Private> d;
};

} // namespace VEXLOUtils
