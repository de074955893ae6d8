// The stages' change signals as a model, a widget or a QML binding sees them: one emission
// for each real change, however it was made, none when nothing changed; and property writes
// of the value just read, as an item delegate or a QML text field makes them, change nothing.

#include "FilledValues.h"
#include "StageSnapshot.h"
#include "StageSupport.h"

#include <VEXLOUtils/DrawingStage.h>
#include <VEXLOUtils/Stage.h>

#include <VEXLOData/CostDriverEnum.h>

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QSignalSpy>
#include <QString>
#include <QVariant>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

using VEXLOUtils::DrawingStage;
using VEXLOUtils::Stage;
using vexlotest::fillStage;
using vexlotest::snapshot;
using vexlotest::StageSnapshot;

namespace {

using Counts = std::map<std::string, int>;

/// A QSignalSpy on each change signal that the object's classes from Stage on declare, read
/// as the signals that fired and how often; and one on changed(), whose indexes must name
/// those same signals as often.
class ChangeSignals
{
public:
    explicit ChangeSignals(QObject& object)
        : m_meta(object.metaObject())
        , m_changed(&object, SIGNAL(changed(int)))
    {
        for (int i = Stage::staticMetaObject.methodOffset(); i < m_meta->methodCount(); ++i) {
            const QMetaMethod method = m_meta->method(i);
            if (method.methodType() != QMetaMethod::Signal || method.name() == "changed")
                continue;
            const QByteArray signal = "2" + method.methodSignature(); // as SIGNAL() spells it
            m_spies.push_back({method.name().toStdString(), std::make_unique<QSignalSpy>(&object, signal.constData())});
        }
    }

    /// The change signals that fired, each with its count, and an entry that says so when
    /// changed() did not name them as often.
    Counts fired() const
    {
        Counts counts;
        for (const Spy& spy : m_spies) {
            if (spy.spy->count() != 0)
                counts[spy.name] = static_cast<int>(spy.spy->count());
        }
        Counts announced;
        for (const QList<QVariant>& arguments : m_changed)
            ++announced[m_meta->method(arguments.at(0).toInt()).name().toStdString()];
        if (announced != counts)
            ++counts["changed() named other signals"];
        return counts;
    }

    std::size_t size() const { return m_spies.size(); }

private:
    struct Spy
    {
        // The bare name without parentheses, which is the key that the expected tables use.
        std::string name;
        // Held by pointer because a QSignalSpy can be neither copied nor moved, which the growing
        // vector would require.
        std::unique_ptr<QSignalSpy> spy;
    };
    const QMetaObject* m_meta;
    QSignalSpy m_changed;
    std::vector<Spy> m_spies;
};

// The map is sorted by name, so equal counts give equal texts: two signals give "{ labelChanged: 1
// stageIDChanged: 1 }" and none gives "{ }".
std::string describe(const Counts& counts)
{
    std::string text = "{";
    for (const auto& entry : counts)
        text += " " + entry.first + ": " + std::to_string(entry.second);
    return text + " }";
}

// Stage has one signal for each of its eleven properties, and DrawingStage adds one that its two
// properties share. If the spies found no signals, every case below that expects silence would
// pass unnoticed.
TEST(StageSignals, SpiesOnEveryChangeSignal)
{
    Stage stage;
    DrawingStage drawing;
    EXPECT_EQ(11u, ChangeSignals(stage).size());
    EXPECT_EQ(12u, ChangeSignals(drawing).size());
}

// Each write on a filled stage (every datum with a value of its own, texts with bytes that are
// not UTF-8): the signals it fires, and when it fires none, the stage is as it was.
TEST(StageSignals, FireOnceForEachRealChangeAndNeverForNone)
{
    using Write = std::function<void(Stage&)>;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        Write write;
        Counts fired;
        bool changesNoProperty = true; ///< when nothing fires, the stage is as it was
    };
    const Case cases[] = {
        {"setLabel with a new label", [](Stage& s) { s.setLabel("OP20"); }, {{"labelChanged", 1}}},
        {"setLabel with its own label, normalised once more", [](Stage& s) { s.setLabel(s.Label()); },
         {{"labelChanged", 1}}},
        {"setLabel with what normalises to the label", [](Stage& s) { s.setLabel("Stufe\xe9" "20"); }, {}},
        {"setLabel with the empty label", [](Stage& s) { s.setLabel(""); }, {}},
        {"setStageID, same", [](Stage& s) { s.setStageID(-41); }, {}},
        {"setStageID, new", [](Stage& s) { s.setStageID(41); }, {{"stageIDChanged", 1}}},
        {"setStageType, same", [](Stage& s) { s.setStageType(6); }, {}},
        {"setStageType, new", [](Stage& s) { s.setStageType(0); }, {{"stageTypeChanged", 1}}},
        {"setStageType with a key", [](Stage& s) { s.setStageType(std::string("key_draw")); },
         {{"stageTypeChanged", 1}}},
        {"setStageType with a key, twice", [](Stage& s) { s.setStageType(std::string("key_form")); s.setStageType(std::string("key_flange")); },
         {{"stageTypeChanged", 1}}},
        {"setStageTypeKey", [](Stage& s) { s.setStageTypeKey(QStringLiteral("key_cutoff")); }, {{"stageTypeChanged", 1}}},
        {"setTypeString, same bytes", [](Stage& s) { s.setTypeString(std::string("Zieh\0en", 7)); }, {}},
        {"setTypeString, new", [](Stage& s) { s.setTypeString(std::string("Zieh\0", 5)); }, {{"typeStringChanged", 1}}},
        {"setDescription, same", [](Stage& s) { std::string d = s.getDescription(); s.setDescription(d); }, {}},
        {"setDescription, new", [](Stage& s) { std::string d; s.setDescription(d); }, {{"descriptionChanged", 1}}},
        {"setTippingVector, same", [](Stage& s) { s.setTippingVector({0.5, -0.0, 3.25}); }, {}},
        {"setTippingVector, +0 for -0", [](Stage& s) { s.setTippingVector({0.5, 0.0, 3.25}); },
         {{"tippingVectorChanged", 1}}},
        {"setTippingVector, shorter", [](Stage& s) { s.setTippingVector({0.5, -0.0}); }, {{"tippingVectorChanged", 1}}},
        {"setToolLength, same", [](Stage& s) { s.setToolLength(101.5); }, {}},
        {"setToolLength, new", [](Stage& s) { s.setToolLength(-101.5); }, {{"toolLengthChanged", 1}}},
        {"setToolHeight, same", [](Stage& s) { s.setToolHeight(-2.75); }, {}},
        {"setToolHeight, new", [](Stage& s) { s.setToolHeight(2.75); }, {{"toolHeightChanged", 1}}},
        {"setToolWidth, same", [](Stage& s) { s.setToolWidth(7.125); }, {}},
        {"setToolWidth, new", [](Stage& s) { s.setToolWidth(7.0); }, {{"toolWidthChanged", 1}}},
        {"setToolWidth, NaN twice", [nan](Stage& s) { s.setToolWidth(nan); s.setToolWidth(nan); },
         {{"toolWidthChanged", 1}}},
        {"setToolLength, 0 then -0", [](Stage& s) { s.setToolLength(0.0); s.setToolLength(-0.0); },
         {{"toolLengthChanged", 2}}},
        {"SetAllowedOperationTypes, same", [](Stage& s) { s.SetAllowedOperationTypes({"key_draw", "Tr\xfcm"}); }, {}},
        {"SetAllowedOperationTypes, new", [](Stage& s) { s.SetAllowedOperationTypes({"key_draw"}); },
         {{"allowedOperationTypesChanged", 1}}},
        {"AddCostProperty", [](Stage& s) { s.AddCostProperty({}); }, {{"costPropertyCountChanged", 1}}},
        {"SetCostPropertyAt, the count stays", [](Stage& s) { s.SetCostPropertyAt(0, {}); }, {}, false},
        {"clone", [](Stage& s) { s.clone(); }, {}},
        {"property label, new", [](Stage& s) { s.setProperty("label", QStringLiteral("OP 5")); }, {{"labelChanged", 1}}},
        {"property stageID, new", [](Stage& s) { s.setProperty("stageID", 3); }, {{"stageIDChanged", 1}}},
        {"property stageType, new", [](Stage& s) { s.setProperty("stageType", 3); }, {{"stageTypeChanged", 1}}},
        {"property typeString, new", [](Stage& s) { s.setProperty("typeString", QStringLiteral("t")); },
         {{"typeStringChanged", 1}}},
        {"property description, new", [](Stage& s) { s.setProperty("description", QString()); },
         {{"descriptionChanged", 1}}},
        {"property toolLength, new", [](Stage& s) { s.setProperty("toolLength", 1.0); }, {{"toolLengthChanged", 1}}},
        {"property toolHeight, new", [](Stage& s) { s.setProperty("toolHeight", 1.0); }, {{"toolHeightChanged", 1}}},
        {"property toolWidth, new", [](Stage& s) { s.setProperty("toolWidth", 1.0); }, {{"toolWidthChanged", 1}}},
        {"property toolWidth, same", [](Stage& s) { s.setProperty("toolWidth", 7.125); }, {}},
        {"property stageType, same", [](Stage& s) { s.setProperty("stageType", 6); }, {}},
        {"property tippingVector, new",
         [](Stage& s) { s.setProperty("tippingVector", QVariant::fromValue(QVector<double>{-0.5})); },
         {{"tippingVectorChanged", 1}}},
        {"property tippingVector, same",
         [](Stage& s) { s.setProperty("tippingVector", QVariant::fromValue(QVector<double>{0.5, -0.0, 3.25})); }, {}},
        {"property allowedOperationTypes, new",
         [](Stage& s) { s.setProperty("allowedOperationTypes", QStringList{QStringLiteral("t")}); },
         {{"allowedOperationTypesChanged", 1}}},
        {"property allowedOperationTypes, what it reads",
         [](Stage& s) { s.setProperty("allowedOperationTypes", s.property("allowedOperationTypes")); }, {}},
    };
    for (const Case& c : cases) {
        int clones = 0;
        Stage stage;
        fillStage(stage, &clones);
        const StageSnapshot before = snapshot(stage);
        const ChangeSignals spies(stage);
        c.write(stage);
        EXPECT_EQ(describe(c.fired), describe(spies.fired())) << c.what;
        if (c.fired.empty() && c.changesNoProperty) {
            EXPECT_EQ(before, snapshot(stage)) << c.what;
        }
    }
}

// A double is stored as given, its sign and NaN payload included, and announced when its bits
// change: -0.0 is not 0.0 here, though == says it is.
TEST(StageSignals, StoreEveryDoubleBitForBit)
{
    Stage stage;
    stage.setToolLength(0.0);
    // A setter that compared with == would see no change here and keep +0.0; signbit is what tells
    // the two zeros apart.
    stage.setToolLength(-0.0);
    EXPECT_TRUE(std::signbit(stage.getToolLength()));
    stage.setTippingVector({0.0});
    // The same for an element of a vector, whose own == would also call the two lists equal.
    stage.setTippingVector({-0.0});
    EXPECT_TRUE(std::signbit(stage.getTippingVector().at(0)));
    stage.setToolHeight(std::numeric_limits<double>::quiet_NaN());
    // isnan() is needed because a NaN compares unequal to everything, itself included.
    EXPECT_TRUE(std::isnan(stage.getToolHeight()));
}

// An editor writes back what it read: for every writable property of a filled stage (texts
// with bytes that are not UTF-8, which read as U+FFFD), of a stage labelled "OP 20" and of a
// default stage, that write changes no byte and fires nothing.
TEST(StageSignals, WritingBackWhatWasReadChangesNothing)
{
    int clones = 0;
    Stage filled;
    fillStage(filled, &clones);
    Stage labelled("OP20");
    Stage plain;
    DrawingStage drawing("OP20", boost::make_shared<VEXLOData::CostDriverEnum>(1.0, "tief"));
    struct Case { const char* what; Stage* stage; };
    // The first two rows are hard for different reasons. In the filled label the byte E9 reads as
    // U+FFFD, and writing that back must not turn it into EF BF BD. The label "OP 20" would gain a
    // second blank if the write simply went through the label rule.
    const Case cases[] = {{"filled", &filled}, {"OP 20", &labelled}, {"default", &plain}, {"drawing", &drawing}};
    for (const Case& c : cases) {
        const QMetaObject* meta = c.stage->metaObject();
        // Runs from the first property of Stage to the last one of the object's own class; the
        // derived properties of the drawing stage are visited and skipped as read-only.
        for (int i = Stage::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (!property.isWritable())
                continue;
            // Snapshot and spies are renewed for each property, so a failure points to the one
            // that caused it.
            const StageSnapshot before = snapshot(*c.stage);
            const ChangeSignals spies(*c.stage);
            // The inner property() call is evaluated before the write, so the value written is the
            // QVariant just read, with its type unchanged.
            EXPECT_TRUE(c.stage->setProperty(property.name(), c.stage->property(property.name())))
                << c.what << ' ' << property.name();
            EXPECT_EQ(before, snapshot(*c.stage)) << c.what << ' ' << property.name();
            EXPECT_EQ("{ }", describe(spies.fired())) << c.what << ' ' << property.name();
        }
    }
    EXPECT_EQ("OP 20", labelled.Label());
    // Going through toString() passes a separate QString, so the write must recognise the text by
    // its content and not by the QVariant it came in.
    labelled.setProperty("label", labelled.property("label").toString());
    EXPECT_EQ("OP 20", labelled.Label()) << "as a QString, too";
    // Leaving a label alone when it is written back belongs to the property; the setter called
    // directly turns one blank into two.
    labelled.setLabel(labelled.Label());
    EXPECT_EQ("OP  20", labelled.Label()) << "setLabel itself keeps the label rule";
}

// copyTo writes the target whole, then fires each of the target's signals whose value changed,
// once; a receiver of any of them already sees the whole copy.
TEST(StageSignals, CopyToFiresTheTargetsSignalsForWhatChanged)
{
    struct Case
    {
        const char* what;
        // Runs before the spies are attached, so it may write to both stages without being
        // counted.
        std::function<void(Stage& source, Stage& target)> prepare;
        Counts fired;
    };
    // typeStringChanged and descriptionChanged are missing because copyTo does not carry these two
    // texts over: the row "texts differ" sets both in the source and expects silence.
    const Counts everything = {{"labelChanged", 1}, {"stageIDChanged", 1}, {"stageTypeChanged", 1},
                               {"tippingVectorChanged", 1}, {"allowedOperationTypesChanged", 1},
                               {"toolLengthChanged", 1}, {"toolHeightChanged", 1}, {"toolWidthChanged", 1},
                               {"costPropertyCountChanged", 1}};
    int clones = 0;
    // In the second row the target already holds the two cost properties of the first copy; the
    // next copy appends two more, so the count goes from 2 to 4 and nothing else changes. The
    // shared_ptr there has a deleter that does nothing, because the target belongs to the test and
    // must survive the call. The unlabelled source shows that an empty label does not overwrite
    // X1.
    const Case cases[] = {
        {"filled into default", [&](Stage& from, Stage&) { fillStage(from, &clones); }, everything},
        {"filled, a second time: only the properties are appended",
         [&](Stage& from, Stage& to) { fillStage(from, &clones); from.copyTo(boost::shared_ptr<Stage>(&to, [](Stage*) {})); },
         {{"costPropertyCountChanged", 1}}},
        {"default into default", [](Stage&, Stage&) {}, {}},
        {"unlabelled into labelled, texts differ",
         [](Stage& from, Stage& to) { to.setLabel("X1"); from.setTypeString("a"); std::string d = "b"; from.setDescription(d); }, {}},
        {"one tool size apart", [](Stage& from, Stage&) { from.setToolHeight(-1.5); }, {{"toolHeightChanged", 1}}},
    };
    for (const Case& c : cases) {
        Stage source;
        // A DrawingStage as target also shows that copying from a plain Stage does not fire
        // drawingTypeChanged.
        auto target = boost::make_shared<DrawingStage>();
        c.prepare(source, *target);
        const ChangeSignals spies(*target);
        std::vector<StageSnapshot> seen;
        // Runs inside the emission, as a direct call in the same thread, and so stores the target
        // as a receiver sees it at that moment.
        const auto record = [&] { seen.push_back(snapshot(*target)); };
        const QMetaObject::Connection connections[] = {
            QObject::connect(target.get(), &Stage::labelChanged, record),
            QObject::connect(target.get(), &Stage::stageTypeChanged, record),
            QObject::connect(target.get(), &Stage::costPropertyCountChanged, record),
            QObject::connect(target.get(), &Stage::toolHeightChanged, record),
            QObject::connect(target.get(), &DrawingStage::drawingTypeChanged, record),
        };
        source.copyTo(target);
        EXPECT_EQ(describe(c.fired), describe(spies.fired())) << c.what;
        // Had a signal gone out between two writes, the snapshot taken then would differ from the
        // finished target. Rows in which no recorded signal fires leave the list empty.
        for (const StageSnapshot& s : seen)
            EXPECT_EQ(snapshot(*target), s) << c.what << ": a receiver saw the copy half done";
        // The lambda refers to locals of this pass of the loop, so it is disconnected before they
        // are destroyed.
        for (const auto& connection : connections)
            QObject::disconnect(connection);
    }
}

TEST(StageSignals, DrawingTypeFiresWhenTheDriverChanges)
{
    auto first = boost::make_shared<VEXLOData::CostDriverEnum>(1.0, "flach");
    // Equal in value and text to the first driver but a different object, so the test can tell
    // identity from content.
    auto second = boost::make_shared<VEXLOData::CostDriverEnum>(1.0, "flach");
    DrawingStage drawing("OP20", first);
    struct Case { const char* what; boost::shared_ptr<VEXLOData::CostDriverEnum> driver; int fired; };
    // The rows build on one another: each starts with the driver that the row before it left.
    // "None" fires because the second driver was set, and "none again" is silent because nothing
    // is set any more.
    const Case cases[] = {
        {"the same driver", first, 0},
        {"another driver with the same value and text", second, 1},
        {"none", {}, 1},
        {"none again", {}, 0},
        {"the first again", first, 1},
    };
    for (const Case& c : cases) {
        // A new spy in each row starts counting at zero.
        QSignalSpy spy(&drawing, SIGNAL(drawingTypeChanged()));
        drawing.SetDrawingType(c.driver);
        EXPECT_EQ(c.fired, spy.count()) << c.what;
        // Checked in silent rows as well; without a driver the text is empty.
        EXPECT_EQ(c.driver ? c.driver->getString() : std::string(), drawing.DrawingTypeString()) << c.what;
    }
}

// An undefined key moves the type to 0 once the box is closed (here: the console warning); the
// signal fires only if that was a change, and never while the message is out.
TEST(StageSignals, UndefinedKeyFiresOnlyForARealChange)
{
    struct Case { int before; int fired; };
    // From 4 the fall to 0 is a change and fires once; from 0 the type is already there and
    // nothing fires.
    const Case cases[] = {{4, 1}, {0, 0}};
    for (const Case& c : cases) {
        // Created first, so that it is in place before the undefined key brings out the warning.
        vexlotest::MessageCapture messages;
        Stage stage;
        stage.setStageType(c.before);
        // Attached after the starting type is set, so the step from the default to 4 is not
        // counted.
        QSignalSpy spy(&stage, SIGNAL(stageTypeChanged()));
        stage.setStageType(std::string("key_<b>"));
        EXPECT_EQ(c.fired, spy.count()) << c.before;
        EXPECT_EQ(0, stage.getStageType()) << c.before;
        // One warning is due for the undefined key in both rows, whether or not the type moved.
        EXPECT_EQ(1u, messages.containing(QStringLiteral("Undefined operation type")).size()) << c.before;
    }
}

} // namespace
