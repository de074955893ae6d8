// The stage list model as Qt tests its own models: QAbstractItemModelTester in its fatal mode
// through every change, QSignalSpy tables of the rows and roles of dataChanged(), and views on
// the offscreen platform (an edit through the delegate, a drop from another view, a paste).

#include "StageValues.h"

#include <VEXLOUtils/DrawingStage.h>
#include <VEXLOUtils/Stage.h>
#include <VEXLOUtils/StageListModel.h>

#include <VEXLOData/CostDriverEnum.h>
#include <VEXLOData/CostProperty.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMetaProperty>
#include <QMimeData>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVector>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using VEXLOUtils::DrawingStage;
using VEXLOUtils::Stage;
using VEXLOUtils::StageListModel;
using vexlotest::stageValuesText;

// For LeakSanitizer builds: fontconfig, which Qt loads to lay out the views, keeps its caches
// for the life of the process. Exported (the executable is linked with its symbols exported)
// so that the sanitizer runtime finds it.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace {

using Stages = std::vector<boost::shared_ptr<Stage>>;

class StageListModelTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "stage_model_test";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
        qRegisterMetaType<QVector<int>>();
    }
};

// A stage with a value no other field holds in every field.
boost::shared_ptr<Stage> filled(const std::string& label, int seed)
{
    auto stage = boost::make_shared<Stage>(label);
    stage->setStageID(seed + 1);
    stage->setStageType(seed + 2);
    stage->setTippingVector({seed + 3.5, seed + 4.5});
    stage->AddCostProperty(boost::make_shared<VEXLOData::CostProperty>("die", seed + 5.5));
    stage->SetAllowedOperationTypes({"key_draw", "key_form"});
    stage->setTypeString("type " + std::to_string(seed));
    std::string description = "description " + std::to_string(seed);
    stage->setDescription(description);
    stage->setToolLength(seed + 6.5);
    stage->setToolHeight(seed + 7.5);
    stage->setToolWidth(seed + 8.5);
    return stage;
}

boost::shared_ptr<Stage> drawing(const std::string& label, int seed)
{
    auto stage = boost::make_shared<DrawingStage>(label, boost::make_shared<VEXLOData::CostDriverEnum>(seed + 9.5, "deep"));
    stage->setStageID(seed + 1);
    stage->setToolLength(seed + 6.5);
    return stage;
}

Stages lineUp() { return {filled("OP10", 10), drawing("OP20", 20), filled("OP30", 30)}; }

std::vector<const Stage*> pointers(const StageListModel& model)
{
    std::vector<const Stage*> held;
    for (const auto& stage : model.stages())
        held.push_back(stage.get());
    return held;
}

std::vector<const Stage*> pointers(const Stages& stages)
{
    std::vector<const Stage*> held;
    for (const auto& stage : stages)
        held.push_back(stage.get());
    return held;
}

// Every row's values and every row's stage as seen through the model, for "unchanged" checks.
std::string modelText(const StageListModel& model)
{
    std::string text;
    for (int row = 0; row < model.rowCount(); ++row) {
        EXPECT_EQ(model.rowOf(model.stageAt(row).get()), row);
        text += stageValuesText(*model.stageAt(row)) + "\n";
    }
    return text;
}

// The dataChanged() emissions a spy saw, as "first-last:roles" texts.
std::vector<std::string> changes(const QSignalSpy& spy)
{
    std::vector<std::string> seen;
    for (const QList<QVariant>& arguments : spy) {
        const auto first = arguments.at(0).value<QModelIndex>();
        const auto last = arguments.at(1).value<QModelIndex>();
        std::string text = std::to_string(first.row()) + "-" + std::to_string(last.row()) + ":";
        for (int role : arguments.at(2).value<QVector<int>>())
            text += " " + std::to_string(role);
        seen.push_back(text);
    }
    return seen;
}

std::string rolesText(int row, std::initializer_list<int> roles)
{
    std::string text = std::to_string(row) + "-" + std::to_string(row) + ":";
    for (int role : roles)
        text += " " + std::to_string(role);
    return text;
}

TEST_F(StageListModelTest, EveryRoleIsItsPropertyAndNamedAsIt)
{
    StageListModel model;
    const Stages stages = lineUp();
    model.setStages(stages);
    const struct
    {
        int role;
        const char* name;
    } roles[] = {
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
    const QHash<int, QByteArray> names = model.roleNames();
    EXPECT_EQ(names.value(StageListModel::StageRole), QByteArray("stage"));
    EXPECT_EQ(names.value(Qt::DisplayRole), QByteArray("display"));
    EXPECT_EQ(names.value(Qt::EditRole), QByteArray("edit"));
    for (int row = 0; row < 3; ++row) {
        Stage& stage = *stages[static_cast<std::size_t>(row)];
        const QModelIndex index = model.index(row);
        for (const auto& r : roles) {
            SCOPED_TRACE(std::string(r.name) + " of row " + std::to_string(row));
            EXPECT_EQ(names.value(r.role), QByteArray(r.name));
            const QVariant expected = stage.property(r.name); // invalid for a plain stage's drawing type
            const QVariant given = model.data(index, r.role);
            EXPECT_EQ(given.userType(), expected.userType());
            if (expected.userType() == qMetaTypeId<QVector<double>>())
                EXPECT_EQ(given.value<QVector<double>>(), expected.value<QVector<double>>());
            else
                EXPECT_EQ(given, expected);
            EXPECT_EQ(given.isValid(), expected.isValid());
        }
        EXPECT_EQ(model.data(index, Qt::DisplayRole), stage.property("label"));
        EXPECT_EQ(model.data(index, Qt::EditRole), stage.property("label"));
        EXPECT_EQ(model.data(index, StageListModel::StageRole).value<QObject*>(), &stage);
        EXPECT_FALSE(model.data(index, Qt::DecorationRole).isValid());
    }
    EXPECT_EQ(model.data(model.index(1), StageListModel::DrawingTypeValueRole).toDouble(), 29.5);
    EXPECT_EQ(model.data(model.index(0), Qt::DisplayRole).toString(), QStringLiteral("OP 10"));
    EXPECT_FALSE(model.data(QModelIndex(), Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.data(model.index(3), Qt::DisplayRole).isValid());
    EXPECT_EQ(model.rowCount(model.index(0)), 0);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Label"));
    EXPECT_EQ(model.headerData(1, Qt::Vertical).toInt(), 2);
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
}

TEST_F(StageListModelTest, SetDataWritesThroughThePropertyAndTheStageSaysWhatChanged)
{
    const bool tippingWritable =
        Stage::staticMetaObject.property(Stage::staticMetaObject.indexOfProperty("tippingVector")).isWritable();
    const struct
    {
        const char* name;
        int row;
        int role;
        QVariant value;
        bool accepted;
        std::function<std::string(Stage&)> read;
        std::string expected;
        std::vector<std::string> emitted;
    } cases[] = {
        {"edit: the label rule", 2, Qt::EditRole, QStringLiteral("OP35"), true, [](Stage& s) { return s.Label(); },
         "OP 35", {rolesText(2, {Qt::DisplayRole, Qt::EditRole, StageListModel::LabelRole})}},
        {"label role: the label rule", 0, StageListModel::LabelRole, QStringLiteral("OP5"), true,
         [](Stage& s) { return s.Label(); }, "OP 5", {rolesText(0, {Qt::DisplayRole, Qt::EditRole, StageListModel::LabelRole})}},
        {"display role writes the label too", 1, Qt::DisplayRole, QStringLiteral("OP25"), true,
         [](Stage& s) { return s.Label(); }, "OP 25", {rolesText(1, {Qt::DisplayRole, Qt::EditRole, StageListModel::LabelRole})}},
        {"write-back of the label held", 2, Qt::EditRole, QStringLiteral("OP 35"), true,
         [](Stage& s) { return s.Label(); }, "OP 35", {}},
        {"label from a number", 2, Qt::EditRole, QVariant(30), false, [](Stage& s) { return s.Label(); }, "OP 35", {}},
        {"tool length", 1, StageListModel::ToolLengthRole, QVariant(12.25), true,
         [](Stage& s) { return std::to_string(s.getToolLength()); }, std::to_string(12.25),
         {rolesText(1, {StageListModel::ToolLengthRole})}},
        {"tool length from an int", 0, StageListModel::ToolLengthRole, QVariant(12), true,
         [](Stage& s) { return std::to_string(s.getToolLength()); }, std::to_string(12.0),
         {rolesText(0, {StageListModel::ToolLengthRole})}},
        {"tool length held", 0, StageListModel::ToolLengthRole, QVariant(12.0), true,
         [](Stage& s) { return std::to_string(s.getToolLength()); }, std::to_string(12.0), {}},
        {"tool length from a text", 0, StageListModel::ToolLengthRole, QStringLiteral("13"), false,
         [](Stage& s) { return std::to_string(s.getToolLength()); }, std::to_string(12.0), {}},
        {"tool height", 2, StageListModel::ToolHeightRole, QVariant(-1.0), true,
         [](Stage& s) { return std::to_string(s.getToolHeight()); }, std::to_string(-1.0),
         {rolesText(2, {StageListModel::ToolHeightRole})}},
        {"tool width", 0, StageListModel::ToolWidthRole, QVariant(3.0f), true,
         [](Stage& s) { return std::to_string(s.getToolWidth()); }, std::to_string(3.0),
         {rolesText(0, {StageListModel::ToolWidthRole})}},
        {"stage id", 2, StageListModel::StageIDRole, QVariant(-4), true,
         [](Stage& s) { return std::to_string(s.getStageID()); }, "-4", {rolesText(2, {StageListModel::StageIDRole})}},
        {"stage id from a whole double", 2, StageListModel::StageIDRole, QVariant(5.0), true,
         [](Stage& s) { return std::to_string(s.getStageID()); }, "5", {rolesText(2, {StageListModel::StageIDRole})}},
        {"stage id from a fraction", 2, StageListModel::StageIDRole, QVariant(5.5), false,
         [](Stage& s) { return std::to_string(s.getStageID()); }, "5", {}},
        {"stage id out of range", 2, StageListModel::StageIDRole, QVariant(qlonglong(1) << 40), false,
         [](Stage& s) { return std::to_string(s.getStageID()); }, "5", {}},
        {"stage id from a text", 2, StageListModel::StageIDRole, QStringLiteral("5"), false,
         [](Stage& s) { return std::to_string(s.getStageID()); }, "5", {}},
        {"stage type", 0, StageListModel::StageTypeRole, QVariant(qlonglong(4)), true,
         [](Stage& s) { return std::to_string(s.getStageType()); }, "4", {rolesText(0, {StageListModel::StageTypeRole})}},
        {"type string", 1, StageListModel::TypeStringRole, QStringLiteral("draw"), true,
         [](Stage& s) { return s.getTypeString(); }, "draw", {rolesText(1, {StageListModel::TypeStringRole})}},
        {"description", 1, StageListModel::DescriptionRole, QStringLiteral("first draw"), true,
         [](Stage& s) { return s.getDescription(); }, "first draw", {rolesText(1, {StageListModel::DescriptionRole})}},
        {"cost property count is read only", 0, StageListModel::CostPropertyCountRole, QVariant(4), false,
         [](Stage& s) { return std::to_string(s.CostPropertyCount()); }, "1", {}},
        {"drawing type is read only", 1, StageListModel::DrawingTypeValueRole, QVariant(1.0), false,
         [](Stage& s) { return std::to_string(static_cast<DrawingStage&>(s).DrawingTypeValue()); },
         std::to_string(29.5), {}},
        {"a plain stage has no drawing type", 0, StageListModel::DrawingTypeStringRole, QStringLiteral("x"), false,
         [](Stage& s) { return s.Label(); }, "OP 5", {}},
        {"the stage role", 0, StageListModel::StageRole, QVariant::fromValue<QObject*>(nullptr), false,
         [](Stage& s) { return s.Label(); }, "OP 5", {}},
        {"an unknown role", 0, Qt::UserRole + 100, QStringLiteral("x"), false, [](Stage& s) { return s.Label(); },
         "OP 5", {}},
        {"tipping vector as it may be written", 0, StageListModel::TippingVectorRole,
         QVariant::fromValue(QVector<double>{1.0}), tippingWritable,
         [](Stage& s) { return std::to_string(s.getTippingVector().size()); }, tippingWritable ? "1" : "2",
         tippingWritable ? std::vector<std::string>{rolesText(0, {StageListModel::TippingVectorRole})}
                         : std::vector<std::string>{}},
    };
    StageListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const Stages stages = lineUp();
    model.setStages(stages);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy spy(&model, &StageListModel::dataChanged);
        EXPECT_EQ(model.setData(model.index(c.row), c.value, c.role), c.accepted);
        EXPECT_EQ(c.read(*stages[static_cast<std::size_t>(c.row)]), c.expected);
        EXPECT_EQ(changes(spy), c.emitted);
    }
    EXPECT_FALSE(model.setData(QModelIndex(), QStringLiteral("OP1"), Qt::EditRole));
    EXPECT_FALSE(model.setData(model.index(3), QStringLiteral("OP1"), Qt::EditRole));
}

TEST_F(StageListModelTest, AChangeMadeElsewhereGivesOneDataChangedForItsRowAndRole)
{
    const struct
    {
        const char* name;
        std::function<void(Stage&)> change;
        std::vector<int> roles; // empty: nothing changed
    } changesMade[] = {
        {"label", [](Stage& s) { s.setLabel("OP99"); }, {Qt::DisplayRole, Qt::EditRole, StageListModel::LabelRole}},
        {"label property", [](Stage& s) { s.setProperty("label", QStringLiteral("OP98")); },
         {Qt::DisplayRole, Qt::EditRole, StageListModel::LabelRole}},
        {"stage id", [](Stage& s) { s.setStageID(-99); }, {StageListModel::StageIDRole}},
        {"stage type from a key", [](Stage& s) { s.setStageType(std::string("key_flange")); }, {StageListModel::StageTypeRole}},
        {"type string", [](Stage& s) { s.setTypeString("changed"); }, {StageListModel::TypeStringRole}},
        {"description", [](Stage& s) { std::string d("changed"); s.setDescription(d); }, {StageListModel::DescriptionRole}},
        {"tool length", [](Stage& s) { s.setToolLength(-99.5); }, {StageListModel::ToolLengthRole}},
        {"tool height", [](Stage& s) { s.setToolHeight(-98.5); }, {StageListModel::ToolHeightRole}},
        {"tool width", [](Stage& s) { s.setToolWidth(-97.5); }, {StageListModel::ToolWidthRole}},
        {"tipping vector", [](Stage& s) { s.setTippingVector({}); }, {StageListModel::TippingVectorRole}},
        {"allowed operation types", [](Stage& s) { s.SetAllowedOperationTypes({}); }, {StageListModel::AllowedOperationTypesRole}},
        {"cost property added", [](Stage& s) { s.AddCostProperty(nullptr); }, {StageListModel::CostPropertyCountRole}},
        {"the same tool width", [](Stage& s) { s.setToolWidth(s.getToolWidth()); }, {}},
    };
    // Where the stage under test (the one labelled "OP 20" at first) stands after each
    // reordering of the model.
    const struct
    {
        const char* name;
        std::function<void(StageListModel&)> reorder;
        int row;
    } reorderings[] = {
        {"as set", [](StageListModel&) {}, 1},
        {"after an insert before it", [](StageListModel& m) { m.insertStage(0, filled("OP5", 50)); }, 2},
        {"after new rows before it", [](StageListModel& m) { m.insertRows(1, 2); }, 3},
        {"after an insert after it", [](StageListModel& m) { m.insertStage(2, filled("OP25", 60)); }, 1},
        {"after a removal before it", [](StageListModel& m) { m.removeRows(0, 1); }, 0},
        {"after a move of it to the end", [](StageListModel& m) { m.moveRows(QModelIndex(), 1, 1, QModelIndex(), 3); }, 2},
        {"after a move of two past the last", [](StageListModel& m) { m.moveRows(QModelIndex(), 0, 2, QModelIndex(), 3); }, 2},
        {"after a move of the last two to the start", [](StageListModel& m) { m.moveRows(QModelIndex(), 1, 2, QModelIndex(), 0); }, 0},
        {"after a move of one before it", [](StageListModel& m) { m.moveRows(QModelIndex(), 2, 1, QModelIndex(), 0); }, 2},
    };
    for (const auto& r : reorderings) {
        for (const auto& c : changesMade) {
            SCOPED_TRACE(std::string(c.name) + " " + r.name);
            StageListModel model;
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
            const Stages stages = {filled("OP10", 10), filled("OP20", 20), drawing("OP30", 30)};
            model.setStages(stages);
            r.reorder(model);
            ASSERT_EQ(model.stageAt(r.row), stages[1]);
            QSignalSpy spy(&model, &StageListModel::dataChanged);
            c.change(*stages[1]);
            std::vector<std::string> expected;
            if (!c.roles.empty()) {
                std::string text = std::to_string(r.row) + "-" + std::to_string(r.row) + ":";
                for (int role : c.roles)
                    text += " " + std::to_string(role);
                expected.push_back(text);
            }
            EXPECT_EQ(changes(spy), expected);
        }
    }

    // A drawing stage's drawing type.
    StageListModel model;
    const Stages stages = lineUp();
    model.setStages(stages);
    QSignalSpy spy(&model, &StageListModel::dataChanged);
    static_cast<DrawingStage&>(*stages[1]).SetDrawingType(boost::make_shared<VEXLOData::CostDriverEnum>(1.0, "flat"));
    EXPECT_EQ(changes(spy), (std::vector<std::string>{rolesText(1, {StageListModel::DrawingTypeValueRole,
                                                                     StageListModel::DrawingTypeStringRole})}));
}

// A subclass built against a release before Stage reimplemented connectNotify() calls
// QObject's, passing Stage's by.
class OlderSubclassStage : public Stage
{
protected:
    void connectNotify(const QMetaMethod& signal) override { QObject::connectNotify(signal); }
    void disconnectNotify(const QMetaMethod& signal) override { QObject::disconnectNotify(signal); }
};

// A stage followed by two models, or by a model and another receiver of its changed(), stays
// followed by the model, however the other let it go; and so does a stage of a subclass that
// passes Stage's connectNotify() by.
TEST_F(StageListModelTest, AStageLetGoByOneFollowerIsStillFollowedByTheOther)
{
    const struct
    {
        const char* name;
        std::function<void(const Stages&)> followAndLetGo;
    } ways[] = {
        {"another model destroyed", [](const Stages& stages) { StageListModel other; other.setStages(stages); }},
        {"its row removed in another model",
         [](const Stages& stages) { StageListModel other; other.setStages(stages); other.removeRows(0, 1); }},
        {"another model's stages replaced",
         [](const Stages& stages) { StageListModel other; other.setStages(stages); other.setStages({}); }},
        {"a spy on changed() destroyed", [](const Stages& stages) { QSignalSpy spy(stages[0].get(), &Stage::changed); }},
    };
    for (const auto& way : ways) {
      for (const bool olderSubclass : {false, true}) {
        SCOPED_TRACE(std::string(way.name) + (olderSubclass ? ", a stage of an older subclass" : ""));
        Stages stages = lineUp();
        if (olderSubclass) // all of them, as a receiver of any stage's changed() makes every stage emit it
            stages = {boost::make_shared<OlderSubclassStage>(), boost::make_shared<OlderSubclassStage>(),
                      boost::make_shared<OlderSubclassStage>()};
        StageListModel model;
        model.setStages(stages);
        way.followAndLetGo(stages);
        QSignalSpy spy(&model, &StageListModel::dataChanged);
        stages[0]->setToolLength(-1234.5);
        EXPECT_EQ(changes(spy), (std::vector<std::string>{rolesText(0, {StageListModel::ToolLengthRole})}));
      }
    }
}

TEST_F(StageListModelTest, InsertsRemovesAndMovesKeepTheStagesAndReleaseThoseLeft)
{
    const Stages stages = lineUp();
    const std::vector<const Stage*> a = pointers(stages);
    const auto extra = filled("OP40", 40);
    struct Case
    {
        const char* name;
        std::function<bool(StageListModel&)> operation;
        bool result;
        std::vector<const Stage*> expected; // null: a new default stage
    };
    const Case cases[] = {
        {"insert a stage in the middle", [&](StageListModel& m) { return m.insertStage(1, extra); }, true,
         {a[0], extra.get(), a[1], a[2]}},
        {"insert a stage at the end", [&](StageListModel& m) { return m.insertStage(3, extra); }, true,
         {a[0], a[1], a[2], extra.get()}},
        {"insert a stage held already", [&](StageListModel& m) { return m.insertStage(0, stages[2]); }, false, a},
        {"insert an empty pointer", [&](StageListModel& m) { return m.insertStage(0, nullptr); }, false, a},
        {"insert past the end", [&](StageListModel& m) { return m.insertStage(4, extra); }, false, a},
        {"insert before the start", [&](StageListModel& m) { return m.insertStage(-1, extra); }, false, a},
        {"insert two new rows", [&](StageListModel& m) { return m.insertRows(1, 2); }, true, {a[0], nullptr, nullptr, a[1], a[2]}},
        {"insert no rows", [&](StageListModel& m) { return m.insertRows(1, 0); }, false, a},
        {"insert rows below a row", [&](StageListModel& m) { return m.insertRows(0, 1, m.index(0)); }, false, a},
        {"remove the middle", [&](StageListModel& m) { return m.removeRows(1, 1); }, true, {a[0], a[2]}},
        {"remove all", [&](StageListModel& m) { return m.removeRows(0, 3); }, true, {}},
        {"remove past the end", [&](StageListModel& m) { return m.removeRows(2, 2); }, false, a},
        {"remove from before the start", [&](StageListModel& m) { return m.removeRows(-1, 1); }, false, a},
        {"move the first to the end", [&](StageListModel& m) { return m.moveRows({}, 0, 1, {}, 3); }, true, {a[1], a[2], a[0]}},
        {"move the last two to the start", [&](StageListModel& m) { return m.moveRows({}, 1, 2, {}, 0); }, true, {a[1], a[2], a[0]}},
        {"move the last before the middle", [&](StageListModel& m) { return m.moveRows({}, 2, 1, {}, 1); }, true, {a[0], a[2], a[1]}},
        {"move onto itself", [&](StageListModel& m) { return m.moveRows({}, 1, 1, {}, 2); }, false, a},
        {"move into itself", [&](StageListModel& m) { return m.moveRows({}, 0, 2, {}, 1); }, false, a},
        {"move past the end", [&](StageListModel& m) { return m.moveRows({}, 0, 1, {}, 4); }, false, a},
        {"set stages with an empty pointer and a repeat",
         [&](StageListModel& m) {
             m.setStages({stages[2], nullptr, extra, stages[2]});
             return true;
         },
         true, {a[2], extra.get()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            StageListModel model;
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
            model.setStages(stages);
            EXPECT_EQ(c.operation(model), c.result);
            const std::vector<const Stage*> held = pointers(model);
            ASSERT_EQ(held.size(), c.expected.size());
            for (std::size_t row = 0; row < held.size(); ++row) {
                if (c.expected[row]) {
                    EXPECT_EQ(held[row], c.expected[row]) << "row " << row;
                } else {
                    EXPECT_EQ(stageValuesText(*model.stageAt(static_cast<int>(row))), stageValuesText(Stage())) << "row " << row;
                }
                EXPECT_EQ(model.rowOf(held[row]), static_cast<int>(row));
            }
            // Every stage no longer held is disconnected and released: its changes reach nobody.
            for (const auto& stage : stages) {
                const bool kept = model.rowOf(stage.get()) >= 0;
                EXPECT_EQ(stage.use_count(), kept ? 2 : 1) << stage->Label(); // `stages` and the model
                QSignalSpy spy(&model, &StageListModel::dataChanged);
                stage->setToolWidth(stage->getToolWidth() + 1.0);
                EXPECT_EQ(spy.count(), kept ? 1 : 0) << stage->Label();
            }
        }
        for (const auto& stage : stages)
            EXPECT_EQ(stage.use_count(), 1) << "after the model, " << stage->Label();
        EXPECT_EQ(extra.use_count(), 1);
    }
}

QByteArray formsOf(const Stages& stages)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (const auto& stage : stages)
        out << *stage;
    return bytes;
}

TEST_F(StageListModelTest, RowsTravelAsStageFormsAndDropAsCopies)
{
    StageListModel source;
    const Stages stages = lineUp();
    source.setStages(stages);
    EXPECT_EQ(source.mimeTypes(), QStringList{QStringLiteral("application/x-vexloutils-stages")});
    const std::unique_ptr<QMimeData> data(source.mimeData({source.index(2), source.index(0), source.index(2)}));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->formats(), QStringList{QStringLiteral("application/x-vexloutils-stages")});
    EXPECT_EQ(data->data(QStringLiteral("application/x-vexloutils-stages")), formsOf({stages[0], stages[2]}));
    EXPECT_EQ(source.mimeData({}), nullptr);

    const struct
    {
        const char* name;
        int row;
        QModelIndex (*parent)(StageListModel&);
        int at; // where the copies go in a model of two stages
    } drops[] = {
        {"before a row", 1, [](StageListModel&) { return QModelIndex(); }, 1},
        {"at the start", 0, [](StageListModel&) { return QModelIndex(); }, 0},
        {"at the end", 2, [](StageListModel&) { return QModelIndex(); }, 2},
        {"anywhere: at the end", -1, [](StageListModel&) { return QModelIndex(); }, 2},
        {"onto a row: before it", -1, [](StageListModel& m) { return m.index(1); }, 1},
    };
    for (const auto& d : drops) {
        for (const Qt::DropAction action : {Qt::CopyAction, Qt::MoveAction}) {
            SCOPED_TRACE(std::string(d.name) + (action == Qt::MoveAction ? ", moved" : ", copied"));
            StageListModel target;
            QAbstractItemModelTester tester(&target, QAbstractItemModelTester::FailureReportingMode::Fatal);
            const Stages own = {filled("OP1", 1), filled("OP2", 2)};
            target.setStages(own);
            ASSERT_TRUE(target.dropMimeData(data.get(), action, d.row, 0, d.parent(target)));
            ASSERT_EQ(target.rowCount(), 4);
            std::vector<std::string> expected = {stageValuesText(*own[0]), stageValuesText(*own[1])};
            expected.insert(expected.begin() + d.at, {stageValuesText(*stages[0]), stageValuesText(*stages[2])});
            for (int row = 0; row < 4; ++row) {
                EXPECT_EQ(stageValuesText(*target.stageAt(row)), expected[static_cast<std::size_t>(row)]) << "row " << row;
                EXPECT_EQ(source.rowOf(target.stageAt(row).get()), -1) << "row " << row << " shared";
                EXPECT_EQ(target.rowOf(target.stageAt(row).get()), row);
            }
            EXPECT_EQ(typeid(*target.stageAt(d.at)), typeid(Stage));
            // A copy dropped is followed like any stage of the model.
            QSignalSpy spy(&target, &StageListModel::dataChanged);
            target.stageAt(d.at)->setStageID(1234);
            EXPECT_EQ(changes(spy), (std::vector<std::string>{rolesText(d.at, {StageListModel::StageIDRole})}));
        }
    }

    // A drawing stage is dropped as a drawing stage.
    StageListModel target;
    const std::unique_ptr<QMimeData> drawingData(source.mimeData({source.index(1)}));
    ASSERT_TRUE(target.dropMimeData(drawingData.get(), Qt::CopyAction, 0, 0, QModelIndex()));
    EXPECT_EQ(stageValuesText(*target.stageAt(0)), stageValuesText(*stages[1]));
    EXPECT_TRUE(target.dropMimeData(drawingData.get(), Qt::IgnoreAction, 0, 0, QModelIndex()));
    EXPECT_EQ(target.rowCount(), 1);
}

TEST_F(StageListModelTest, BytesThatAreNotWholeStageFormsAreRefusedAndChangeNothing)
{
    const QByteArray good = formsOf(lineUp());
    const QByteArray single = formsOf({filled("OP10", 10)});
    QByteArray hugeCount = single;
    hugeCount.replace(8, 4, QByteArray::fromHex("7fffffff")); // the label's count
    QByteArray negativeCount = single;
    negativeCount.replace(8, 4, QByteArray::fromHex("80000000"));
    QByteArray foreign = single;
    foreign[0] = 'Z';
    const QString type = QStringLiteral("application/x-vexloutils-stages");
    const struct
    {
        const char* name;
        QString format;
        QByteArray bytes;
        Qt::DropAction action;
        int row;
        int column;
    } refusals[] = {
        {"empty", type, QByteArray(), Qt::CopyAction, 0, 0},
        {"truncated in the first stage", type, good.left(20), Qt::CopyAction, 0, 0},
        {"truncated in the last stage", type, good.left(good.size() - 1), Qt::CopyAction, 0, 0},
        {"a byte after the last stage", type, good + QByteArray(1, '\0'), Qt::CopyAction, 0, 0},
        {"a huge count", type, hugeCount, Qt::CopyAction, 0, 0},
        {"a negative count", type, negativeCount, Qt::CopyAction, 0, 0},
        {"a foreign tag", type, foreign, Qt::CopyAction, 0, 0},
        {"another format", QStringLiteral("text/plain"), good, Qt::CopyAction, 0, 0},
        {"a link", type, good, Qt::LinkAction, 0, 0},
        {"past the end", type, good, Qt::CopyAction, 3, 0},
        {"a second column", type, good, Qt::CopyAction, 0, 1},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        StageListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        const Stages own = {filled("OP1", 1), filled("OP2", 2)};
        model.setStages(own);
        const std::string before = modelText(model);
        QSignalSpy inserted(&model, &StageListModel::rowsAboutToBeInserted);
        QSignalSpy reset(&model, &StageListModel::modelAboutToBeReset);
        QMimeData data;
        data.setData(r.format, r.bytes);
        EXPECT_FALSE(model.dropMimeData(&data, r.action, r.row, r.column, QModelIndex()));
        EXPECT_EQ(modelText(model), before);
        EXPECT_EQ(pointers(model), pointers(own));
        EXPECT_EQ(inserted.count(), 0);
        EXPECT_EQ(reset.count(), 0);
    }
    StageListModel model;
    EXPECT_FALSE(model.dropMimeData(nullptr, Qt::CopyAction, 0, 0, QModelIndex()));
}

// The editor the delegate opened in a view, once it has one.
QLineEdit* openEditor(QAbstractItemView& view, const QModelIndex& index)
{
    view.setCurrentIndex(index);
    view.edit(index);
    QApplication::processEvents();
    return view.viewport()->findChild<QLineEdit*>();
}

TEST_F(StageListModelTest, ViewsEditThroughTheDelegateAndFollowChanges)
{
    for (const bool table : {false, true}) {
        SCOPED_TRACE(table ? "QTableView" : "QListView");
        StageListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        const Stages stages = lineUp();
        model.setStages(stages);
        std::unique_ptr<QAbstractItemView> view;
        if (table)
            view = std::make_unique<QTableView>();
        else
            view = std::make_unique<QListView>();
        view->setModel(&model);
        view->resize(400, 300);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));

        QLineEdit* editor = openEditor(*view, model.index(1));
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->text(), QStringLiteral("OP 20"));
        QSignalSpy spy(&model, &StageListModel::dataChanged);
        editor->setText(QStringLiteral("OP21"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(stages[1]->Label(), "OP 21");
        EXPECT_EQ(changes(spy), (std::vector<std::string>{rolesText(1, {Qt::DisplayRole, Qt::EditRole, StageListModel::LabelRole})}));

        // Closing an editor that still shows the label writes it back: nothing changes.
        editor = openEditor(*view, model.index(2));
        ASSERT_TRUE(editor);
        spy.clear();
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(stages[2]->Label(), "OP 30");
        EXPECT_EQ(changes(spy), std::vector<std::string>{});

        // A change made elsewhere reaches what the view shows.
        stages[0]->setLabel("OP11");
        EXPECT_EQ(view->model()->data(view->model()->index(0, 0)).toString(), QStringLiteral("OP 11"));
    }
}

TEST_F(StageListModelTest, DragsBetweenViewsAndPastesInsertCopies)
{
    StageListModel first;
    StageListModel second;
    QAbstractItemModelTester firstTester(&first, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester secondTester(&second, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const Stages stages = lineUp();
    first.setStages(stages);
    const Stages own = {filled("OP1", 1)};
    second.setStages(own);
    QListView from;
    QTableView to;
    from.setModel(&first);
    to.setModel(&second);
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(&from), static_cast<QAbstractItemView*>(&to)}) {
        view->setDragDropMode(QAbstractItemView::DragDrop);
        view->setDefaultDropAction(Qt::CopyAction);
        view->resize(400, 300);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    }

    // What a drag from the first view carries, dropped below the second view's last row.
    from.selectionModel()->select(first.index(1), QItemSelectionModel::Select);
    from.selectionModel()->select(first.index(2), QItemSelectionModel::Select);
    const std::unique_ptr<QMimeData> dragged(first.mimeData(from.selectionModel()->selectedIndexes()));
    ASSERT_TRUE(dragged);
    const QPoint below(10, to.visualRect(second.index(0)).bottom() + 40);
    QDragEnterEvent enter(below, Qt::CopyAction, dragged.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(to.viewport(), &enter);
    QDragMoveEvent move(below, Qt::CopyAction, dragged.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(to.viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    QDropEvent drop(below, Qt::CopyAction, dragged.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(to.viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_EQ(second.rowCount(), 3);
    EXPECT_EQ(second.stageAt(0), own[0]);
    EXPECT_EQ(stageValuesText(*second.stageAt(1)), stageValuesText(*stages[1]));
    EXPECT_EQ(stageValuesText(*second.stageAt(2)), stageValuesText(*stages[2]));
    EXPECT_NE(second.stageAt(1), stages[1]);
    EXPECT_EQ(first.rowCount(), 3); // a copy leaves the source as it was

    // Copy and paste through the clipboard, as the README shows.
    QGuiApplication::clipboard()->setMimeData(first.mimeData({first.index(0)}));
    const QMimeData* pasted = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(pasted);
    ASSERT_TRUE(second.dropMimeData(pasted, Qt::CopyAction, 0, 0, QModelIndex()));
    ASSERT_EQ(second.rowCount(), 4);
    EXPECT_EQ(stageValuesText(*second.stageAt(0)), stageValuesText(*stages[0]));
    EXPECT_NE(second.stageAt(0), stages[0]);
}

} // namespace
