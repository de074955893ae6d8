// Stages as Qt sees them: their meta-objects, and their data as properties that read and
// write through the accessors, texts as QString::fromStdString and toStdString convert them.

#include "FilledValues.h"
#include "StageSnapshot.h"
#include "StageSupport.h"

#include <VEXLOUtils/DrawingStage.h>
#include <VEXLOUtils/Stage.h>

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using VEXLOUtils::DrawingStage;
using VEXLOUtils::Stage;
using vexlotest::fillStage;
using vexlotest::snapshot;
using vexlotest::StageSnapshot;

namespace {

/// Each property of the class itself (not of its bases) as "type name rw|ro stored|derived
/// notify-signal", the signal with its parameter types.
std::vector<std::string> ownProperties(const QMetaObject& meta)
{
    // Filled in index order, so a comparison with an expected list pins the order of the
    // properties too.
    std::vector<std::string> list;
    // propertyOffset() is the index of the first property the class itself adds, while
    // propertyCount() includes the inherited ones. The range therefore leaves out objectName, and
    // for DrawingStage what Stage declares.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        // Asked first because a property without a notify signal returns an invalid method with an
        // empty signature; "none" makes that visible in a failure message.
        const std::string notify = property.hasNotifySignal()
            ? property.notifySignal().methodSignature().toStdString() : std::string("none");
        // The type name is wrapped in a std::string because adding a char to a bare const char*
        // would move the pointer instead of appending.
        list.push_back(std::string(property.typeName()) + ' ' + property.name()
                       + (property.isWritable() ? " rw" : " ro") + (property.isStored() ? " stored " : " derived ")
                       + notify);
    }
    return list;
}

TEST(StageMetaObject, NamesEachClassAndItsBase)
{
    Stage stage;
    DrawingStage drawing;
    // The object is held as a QObject*, so metaObject() and the casts below have to find the real
    // class at run time.
    struct Case { QObject* object; const QMetaObject* meta; const char* className; const QMetaObject* super; };
    const Case cases[] = {
        {&stage, &Stage::staticMetaObject, "VEXLOUtils::Stage", &QObject::staticMetaObject},
        {&drawing, &DrawingStage::staticMetaObject, "VEXLOUtils::DrawingStage", &Stage::staticMetaObject},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.meta, c.object->metaObject()) << c.className;
        // A class without Q_OBJECT would share the meta-object of its base, and the name found
        // here would then be the base's.
        EXPECT_STREQ(c.className, c.object->metaObject()->className());
        EXPECT_EQ(c.super, c.meta->superClass()) << c.className;
        EXPECT_TRUE(c.object->inherits("VEXLOUtils::Stage")) << c.className;
        EXPECT_TRUE(c.object->inherits("QObject")) << c.className;
        // True for the drawing stage alone: a plain stage must not pass for the derived class.
        EXPECT_EQ(c.object == &drawing, c.object->inherits("VEXLOUtils::DrawingStage")) << c.className;
        // The expected address comes from an ordinary upcast, so the run-time cast is measured
        // against the compiler's own conversion.
        EXPECT_EQ(static_cast<Stage*>(c.object == &drawing ? &drawing : &stage), qobject_cast<Stage*>(c.object))
            << c.className;
        EXPECT_EQ(c.object == &drawing ? &drawing : nullptr, qobject_cast<DrawingStage*>(c.object)) << c.className;
        // qt_metacast() finds the class by its name and returns a void pointer. Comparing it with
        // the QObject address holds because QObject is the first base of both classes.
        EXPECT_EQ(c.object, c.object->qt_metacast(c.className)) << c.className;
    }
    QObject plain;
    EXPECT_EQ(nullptr, qobject_cast<Stage*>(&plain));
}

// Every property has a change signal of its own name and no arguments; what is derived from
// other data is not stored.
TEST(StageMetaObject, DeclaresEveryStoredDatumWritableAndTheCountReadOnly)
{
    const std::vector<std::string> stageProperties = {
        "QString label rw stored labelChanged()",
        "int stageID rw stored stageIDChanged()",
        "int stageType rw stored stageTypeChanged()",
        "QString typeString rw stored typeStringChanged()",
        "QString description rw stored descriptionChanged()",
        "double toolLength rw stored toolLengthChanged()",
        "double toolHeight rw stored toolHeightChanged()",
        "double toolWidth rw stored toolWidthChanged()",
        std::string(QVariant::fromValue(QVector<double>()).typeName()) + " tippingVector rw stored tippingVectorChanged()",
        "QStringList allowedOperationTypes rw stored allowedOperationTypesChanged()",
        "int costPropertyCount ro derived costPropertyCountChanged()"};
    EXPECT_EQ(stageProperties, ownProperties(Stage::staticMetaObject));
    EXPECT_EQ((std::vector<std::string>{"double drawingTypeValue ro derived drawingTypeChanged()",
                                        "QString drawingTypeString ro derived drawingTypeChanged()"}),
              ownProperties(DrawingStage::staticMetaObject));
}

// The key operation is callable through the meta-object (QML, QMetaObject::invokeMethod), and
// it is the only method the classes add besides the change signals.
TEST(StageMetaObject, OffersTheKeyOperationAsAnInvokable)
{
    const QMetaObject& meta = Stage::staticMetaObject;
    std::vector<std::string> methods;
    // Starting at methodOffset() keeps out the methods inherited from QObject, such as
    // deleteLater().
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        // Signals are left to the property test, which names them; slots and invokables remain,
        // each listed with its access.
        if (method.methodType() != QMetaMethod::Signal)
            methods.push_back(method.methodSignature().toStdString()
                              + (method.access() == QMetaMethod::Public ? " public" : " hidden"));
    }
    // Signatures are kept in normalised form, in which a parameter taken as const QString& also
    // reads as QString.
    EXPECT_EQ(std::vector<std::string>{"setStageTypeKey(QString) public"}, methods);
    EXPECT_EQ(DrawingStage::staticMetaObject.methodOffset() + 1, DrawingStage::staticMetaObject.methodCount())
        << "a drawing stage adds its signal alone";

    struct Case { const char* key; int stageType; };
    const Case cases[] = {{"key_draw", 2}, {"key_flange_trim_pierce", 5}, {"key_idle", 0}};
    for (const Case& c : cases) {
        Stage stage;
        // A new stage already has type 0, which is what key_idle leads to. Starting from -7 makes
        // sure that the 0 was written by the call.
        stage.setStageType(-7);
        // invokeMethod() returns false when no invokable matches the name and argument types; the
        // type checked next would then say nothing about the key.
        ASSERT_TRUE(QMetaObject::invokeMethod(&stage, "setStageTypeKey", Q_ARG(QString, QString::fromLatin1(c.key))))
            << c.key;
        EXPECT_EQ(c.stageType, stage.getStageType()) << c.key;
    }
}

// The filled stage holds bytes that are not UTF-8 (0xE9, 0xFF, 0xFC): each reads as U+FFFD.
TEST(StageMetaObject, ReadsEveryPropertyThroughItsAccessorAsUtf8)
{
    int clones = 0;
    Stage stage;
    fillStage(stage, &clones);
    // Taken before any property is read, for the check at the end that reading leaves the stage
    // alone.
    const StageSnapshot before = snapshot(stage);
    struct Case { const char* name; QVariant expected; };
    // The 7 given for typeString counts four letters, the NUL and two more letters; without a
    // length, fromUtf8 would stop at the NUL and yield four characters.
    const Case cases[] = {
        {"label", QVariant(QString::fromUtf8("Stufe\xef\xbf\xbd 20"))},
        {"stageID", QVariant(-41)},
        {"stageType", QVariant(6)},
        {"typeString", QVariant(QString::fromUtf8("Zieh\0en", 7))},
        {"description", QVariant(QString::fromUtf8("\xef\xbf\xbd und \\ \"b\""))},
        {"toolLength", QVariant(101.5)},
        {"toolHeight", QVariant(-2.75)},
        {"toolWidth", QVariant(7.125)},
        {"allowedOperationTypes", QVariant(QStringList{QStringLiteral("key_draw"), QString::fromUtf8("Tr\xef\xbf\xbdm")})},
        {"costPropertyCount", QVariant(2)},
    };
    for (const Case& c : cases) {
        const QVariant value = stage.property(c.name);
        // The type is checked on its own because QVariant may convert numbers when comparing: an
        // int 6 and a double 6.0 can count as equal.
        EXPECT_EQ(c.expected.userType(), value.userType()) << c.name;
        EXPECT_EQ(c.expected, value) << c.name << ": " << value.toString().toStdString();
    }
    // Kept out of the table because == takes -0.0 for 0.0, so the second element needs a look at
    // its sign bit as well.
    const QVariant tipping = stage.property("tippingVector");
    ASSERT_EQ(qMetaTypeId<QVector<double>>(), tipping.userType());
    const QVector<double> values = tipping.value<QVector<double>>();
    EXPECT_EQ((QVector<double>{0.5, -0.0, 3.25}), values);
    // value(1) returns 0.0 when the element is absent, so a vector that is too short fails here
    // without an access past its end.
    EXPECT_TRUE(std::signbit(values.value(1))) << "-0.0 stays negative";
    EXPECT_EQ(before, snapshot(stage)) << "reading changes nothing";
}

TEST(StageMetaObject, WritesEachWritablePropertyThroughItsSetterAndNothingElse)
{
    struct Case
    {
        const char* name;
        QVariant value;
        void (*expect)(StageSnapshot&); ///< what the write changes in the snapshot
    };
    const Case cases[] = {
        {"label", QString::fromUtf8("OP30"), [](StageSnapshot& s) { s.label = "OP 30"; }},
        {"label", QString::fromUtf8("\xc3\xa4" "5"), [](StageSnapshot& s) { s.label = "\xc3\xa4 5"; }},
        {"label", QString(), [](StageSnapshot&) {}},
        {"stageID", 9, [](StageSnapshot& s) { s.id = 9; }},
        {"stageType", -3, [](StageSnapshot& s) { s.type = -3; }},
        {"typeString", QString::fromUtf8("a\0\xc3\xbf", 4), [](StageSnapshot& s) { s.typeString = std::string("a\0\xc3\xbf", 4); }},
        {"typeString", QString::fromUtf8("\xe2\x82\xac"), [](StageSnapshot& s) { s.typeString = "\xe2\x82\xac"; }},
        {"typeString", QString(QChar(0xfffd)), [](StageSnapshot& s) { s.typeString = "\xef\xbf\xbd"; }},
        {"description", QString::fromUtf8("d\xc3\xa9"), [](StageSnapshot& s) { s.description = "d\xc3\xa9"; }},
        {"description", QString(), [](StageSnapshot& s) { s.description.clear(); }},
        {"toolLength", 0.0, [](StageSnapshot& s) { s.length = 0.0; }},
        {"toolHeight", 8.5, [](StageSnapshot& s) { s.height = 8.5; }},
        {"toolWidth", -9.25, [](StageSnapshot& s) { s.width = -9.25; }},
        {"tippingVector", QVariant::fromValue(QVector<double>{-0.0, 4.5}), [](StageSnapshot& s) { s.tipping = {-0.0, 4.5}; }},
        {"tippingVector", QVariant::fromValue(QVector<double>()), [](StageSnapshot& s) { s.tipping.clear(); }},
        {"allowedOperationTypes", QStringList{QString::fromUtf8("\xc3\xa4"), QString()},
         [](StageSnapshot& s) { s.allowed = {"\xc3\xa4", ""}; }},
        {"allowedOperationTypes", QStringList(), [](StageSnapshot& s) { s.allowed.clear(); }},
        // The list it reads: the byte that is not UTF-8 stays, as it does for a text.
        {"allowedOperationTypes", QStringList{QStringLiteral("key_draw"), QString::fromUtf8("Tr\xef\xbf\xbdm")},
         [](StageSnapshot&) {}},
    };
    for (const Case& c : cases) {
        int clones = 0;
        Stage stage;
        fillStage(stage, &clones);
        StageSnapshot expected = snapshot(stage);
        c.expect(expected);
        EXPECT_TRUE(stage.setProperty(c.name, c.value)) << c.name;
        EXPECT_EQ(expected, snapshot(stage)) << c.name << " = " << c.value.toString().toStdString();
    }
}

// A Qt host converts its own std::strings with QString::fromStdString and toStdString: a
// text it set through the accessors reads back through the property as it was, and a text
// it wrote through the property reads back through the accessor as its own toStdString().
TEST(StageMetaObject, TextsAgreeWithTheHostsOwnConversions)
{
    // The samples take two, three and four bytes for their first non-ASCII character, the last of
    // these lying above U+FFFF and so filling two QChars; the final text is plain ASCII.
    const QString typed[] = {QString::fromUtf8("Zieh\xc3\xa4"), QString::fromUtf8("\xe2\x82\xac 5"),
                             QString::fromUtf8("\xf0\x9f\x94\xa7 Biege"), QStringLiteral("Trim")};
    for (const QString& text : typed) {
        Stage stage;
        stage.setTypeString(text.toStdString());
        EXPECT_EQ(QVariant(text), stage.property("typeString")) << text.toStdString();
        EXPECT_EQ(QString::fromStdString(stage.getTypeString()), stage.property("typeString").toString());
        stage.setLabel(text.toStdString());
        // Compared with Label() and not with the text itself, because setLabel may have inserted a
        // blank.
        EXPECT_EQ(QString::fromStdString(stage.Label()), stage.property("label").toString()) << text.toStdString();

        // The opposite direction uses a stage of its own, so a write that failed cannot be hidden
        // by what was set above.
        Stage written;
        ASSERT_TRUE(written.setProperty("description", text));
        EXPECT_EQ(text.toStdString(), written.getDescription());
        ASSERT_TRUE(written.setProperty("label", text));
        EXPECT_EQ(stage.Label(), written.Label()) << text.toStdString() << ": normalised as by setLabel";
    }
}

TEST(StageMetaObject, RefusesToWriteTheCount)
{
    int clones = 0;
    Stage stage;
    fillStage(stage, &clones);
    const StageSnapshot before = snapshot(stage);
    EXPECT_FALSE(stage.setProperty("costPropertyCount", 0));
    EXPECT_EQ(before, snapshot(stage));
}

// A host that saves every stored property of a stage (texts in UTF-8), lets the user change
// the stage, then writes what it saved back (an undo), gets every value back; the label, which
// a property write passes to setLabel, as the label rule makes of the saved one. Into a new
// stage the same.
TEST(StageMetaObject, SavesAndRestoresEveryStoredProperty)
{
    const auto fill = [](Stage& stage) {
        stage.setLabel("Stufe\xc3\xa4" "20");
        stage.setStageID(-41), stage.setStageType(6), stage.setTypeString(std::string("Zieh\0en", 7));
        std::string description = "\xe2\x82\xac und \\ \"b\"";
        stage.setDescription(description);
        stage.setTippingVector({0.5, -0.0, 3.25});
        stage.setToolLength(101.5), stage.setToolHeight(-2.75), stage.setToolWidth(7.125);
        stage.SetAllowedOperationTypes({"key_draw", "Tr\xc3\xbcm", ""});
    };
    const auto change = [](Stage& stage) {
        stage.setLabel("OP99");
        stage.setStageID(1), stage.setStageType(2), stage.setTypeString("t");
        std::string description = "d";
        stage.setDescription(description);
        stage.setTippingVector({6.0});
        stage.setToolLength(3.0), stage.setToolHeight(4.0), stage.setToolWidth(5.0);
        stage.SetAllowedOperationTypes({"x"});
    };
    Stage stage;
    fill(stage);
    StageSnapshot expected = snapshot(stage);
    expected.label = "Stufe\xc3\xa4  20"; // "Stufe\xc3\xa4 20" through the label rule
    std::vector<std::pair<QByteArray, QVariant>> saved;
    const QMetaObject& meta = Stage::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (property.isStored())
            saved.emplace_back(property.name(), property.read(&stage));
    }
    ASSERT_EQ(10u, saved.size()) << "every stored property of a stage";

    Stage fresh;
    struct Case { const char* what; Stage* target; };
    for (const Case& c : {Case{"the same stage, changed", &stage}, Case{"a new stage", &fresh}}) {
        change(*c.target);
        for (const auto& [name, value] : saved)
            EXPECT_TRUE(c.target->setProperty(name.constData(), value)) << c.what << ": " << name.constData();
        EXPECT_EQ(expected, snapshot(*c.target)) << c.what;
    }
}

TEST(StageMetaObject, ReadsTheDrawingTypeFromItsDriverEachTime)
{
    // The text holds one accented letter twice: as valid UTF-8 (C3 A9), which reads as that
    // letter, and as the lone byte E9, which reads as U+FFFD.
    auto driver = boost::make_shared<vexlotest::CountingDriver>(2.5, std::string("tief\xc3\xa9\xe9"));
    DrawingStage drawing("OP20", driver);
    DrawingStage empty;
    struct Case { DrawingStage* stage; double value; QString text; int calls; };
    const Case cases[] = {
        {&drawing, 2.5, QString::fromUtf8("tief\xc3\xa9\xef\xbf\xbd"), 1},
        {&empty, 0.0, QString(), 0},
    };
    for (const Case& c : cases) {
        // Reset for each row, so calls made while the stage was built do not count. Each read must
        // then ask the driver exactly once, and the stage without a driver must leave both
        // counters at 0.
        driver->valueCalls = driver->stringCalls = 0;
        EXPECT_EQ(QVariant(c.value), c.stage->property("drawingTypeValue")) << c.stage->Label();
        EXPECT_EQ(QVariant(c.text), c.stage->property("drawingTypeString")) << c.stage->Label();
        EXPECT_EQ(c.calls, driver->valueCalls) << c.stage->Label();
        EXPECT_EQ(c.calls, driver->stringCalls) << c.stage->Label();
    }
    EXPECT_EQ(QVariant(QStringLiteral("OP 20")), drawing.property("label")) << "the properties of Stage as well";
}

} // namespace
