// Stages as Qt sees them: their meta-objects, and their data as properties that read and
// write through the accessors, texts as Latin-1.

#include "FilledValues.h"
#include "StageSnapshot.h"
#include "StageSupport.h"

#include <VEXLOUtils/DrawingStage.h>
#include <VEXLOUtils/Stage.h>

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

/// Each property of the class itself (not of its bases) as "type name rw|ro".
std::vector<std::string> ownProperties(const QMetaObject& meta)
{
    std::vector<std::string> list;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        list.push_back(std::string(property.typeName()) + ' ' + property.name()
                       + (property.isWritable() ? " rw" : " ro"));
    }
    return list;
}

TEST(StageMetaObject, NamesEachClassAndItsBase)
{
    Stage stage;
    DrawingStage drawing;
    struct Case { QObject* object; const QMetaObject* meta; const char* className; const QMetaObject* super; };
    const Case cases[] = {
        {&stage, &Stage::staticMetaObject, "VEXLOUtils::Stage", &QObject::staticMetaObject},
        {&drawing, &DrawingStage::staticMetaObject, "VEXLOUtils::DrawingStage", &Stage::staticMetaObject},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.meta, c.object->metaObject()) << c.className;
        EXPECT_STREQ(c.className, c.object->metaObject()->className());
        EXPECT_EQ(c.super, c.meta->superClass()) << c.className;
        EXPECT_TRUE(c.object->inherits("VEXLOUtils::Stage")) << c.className;
        EXPECT_TRUE(c.object->inherits("QObject")) << c.className;
        EXPECT_EQ(c.object == &drawing, c.object->inherits("VEXLOUtils::DrawingStage")) << c.className;
        EXPECT_EQ(static_cast<Stage*>(c.object == &drawing ? &drawing : &stage), qobject_cast<Stage*>(c.object))
            << c.className;
        EXPECT_EQ(c.object == &drawing ? &drawing : nullptr, qobject_cast<DrawingStage*>(c.object)) << c.className;
        EXPECT_EQ(c.object, c.object->qt_metacast(c.className)) << c.className;
    }
    QObject plain;
    EXPECT_EQ(nullptr, qobject_cast<Stage*>(&plain));
}

TEST(StageMetaObject, DeclaresEveryScalarAndTextWritableAndEveryListReadOnly)
{
    const std::vector<std::string> stageProperties = {
        "QString label rw", "int stageID rw", "int stageType rw", "QString typeString rw",
        "QString description rw", "double toolLength rw", "double toolHeight rw", "double toolWidth rw",
        std::string(QVariant::fromValue(QVector<double>()).typeName()) + " tippingVector ro",
        "QStringList allowedOperationTypes ro", "int costPropertyCount ro"};
    EXPECT_EQ(stageProperties, ownProperties(Stage::staticMetaObject));
    EXPECT_EQ((std::vector<std::string>{"double drawingTypeValue ro", "QString drawingTypeString ro"}),
              ownProperties(DrawingStage::staticMetaObject));
}

TEST(StageMetaObject, ReadsEveryPropertyThroughItsAccessorAsLatin1)
{
    int clones = 0;
    Stage stage;
    fillStage(stage, &clones);
    const StageSnapshot before = snapshot(stage);
    struct Case { const char* name; QVariant expected; };
    const Case cases[] = {
        {"label", QVariant(QString::fromUtf8("Stufe\xc3\xa9 20"))},
        {"stageID", QVariant(-41)},
        {"stageType", QVariant(6)},
        {"typeString", QVariant(QString::fromUtf8("Zieh\0en", 7))},
        {"description", QVariant(QString::fromUtf8("\xc3\xbf und \\ \"b\""))},
        {"toolLength", QVariant(101.5)},
        {"toolHeight", QVariant(-2.75)},
        {"toolWidth", QVariant(7.125)},
        {"allowedOperationTypes", QVariant(QStringList{QStringLiteral("key_draw"), QString::fromUtf8("Tr\xc3\xbcm")})},
        {"costPropertyCount", QVariant(2)},
    };
    for (const Case& c : cases) {
        const QVariant value = stage.property(c.name);
        EXPECT_EQ(c.expected.userType(), value.userType()) << c.name;
        EXPECT_EQ(c.expected, value) << c.name << ": " << value.toString().toStdString();
    }
    const QVariant tipping = stage.property("tippingVector");
    ASSERT_EQ(qMetaTypeId<QVector<double>>(), tipping.userType());
    const QVector<double> values = tipping.value<QVector<double>>();
    EXPECT_EQ((QVector<double>{0.5, -0.0, 3.25}), values);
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
        {"label", QString::fromUtf8("\xc3\xa4" "5"), [](StageSnapshot& s) { s.label = "\xe4 5"; }},
        {"label", QString(), [](StageSnapshot&) {}},
        {"stageID", 9, [](StageSnapshot& s) { s.id = 9; }},
        {"stageType", -3, [](StageSnapshot& s) { s.type = -3; }},
        {"typeString", QString::fromUtf8("a\0\xc3\xbf", 4), [](StageSnapshot& s) { s.typeString = std::string("a\0\xff", 3); }},
        {"typeString", QString::fromUtf8("\xe2\x82\xac"), [](StageSnapshot& s) { s.typeString = "?"; }},
        {"description", QString::fromUtf8("d\xc3\xa9"), [](StageSnapshot& s) { s.description = "d\xe9"; }},
        {"description", QString(), [](StageSnapshot& s) { s.description.clear(); }},
        {"toolLength", 0.0, [](StageSnapshot& s) { s.length = 0.0; }},
        {"toolHeight", 8.5, [](StageSnapshot& s) { s.height = 8.5; }},
        {"toolWidth", -9.25, [](StageSnapshot& s) { s.width = -9.25; }},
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

TEST(StageMetaObject, RefusesToWriteTheLists)
{
    int clones = 0;
    Stage stage;
    fillStage(stage, &clones);
    const StageSnapshot before = snapshot(stage);
    const struct { const char* name; QVariant value; } cases[] = {
        {"tippingVector", QVariant::fromValue(QVector<double>{1.0})},
        {"allowedOperationTypes", QStringList{QStringLiteral("x")}},
        {"costPropertyCount", 0},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(stage.setProperty(c.name, c.value)) << c.name;
        EXPECT_EQ(before, snapshot(stage)) << c.name;
    }
}

TEST(StageMetaObject, ReadsTheDrawingTypeFromItsDriverEachTime)
{
    auto driver = boost::make_shared<vexlotest::CountingDriver>(2.5, std::string("tief\xe9"));
    DrawingStage drawing("OP20", driver);
    DrawingStage empty;
    struct Case { DrawingStage* stage; double value; QString text; int calls; };
    const Case cases[] = {
        {&drawing, 2.5, QString::fromUtf8("tief\xc3\xa9"), 1},
        {&empty, 0.0, QString(), 0},
    };
    for (const Case& c : cases) {
        driver->valueCalls = driver->stringCalls = 0;
        EXPECT_EQ(QVariant(c.value), c.stage->property("drawingTypeValue")) << c.stage->Label();
        EXPECT_EQ(QVariant(c.text), c.stage->property("drawingTypeString")) << c.stage->Label();
        EXPECT_EQ(c.calls, driver->valueCalls) << c.stage->Label();
        EXPECT_EQ(c.calls, driver->stringCalls) << c.stage->Label();
    }
    EXPECT_EQ(QVariant(QStringLiteral("OP 20")), drawing.property("label")) << "the properties of Stage as well";
}

} // namespace
