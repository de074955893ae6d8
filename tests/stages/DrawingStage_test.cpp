/*
 * Exercises a stage that holds a shared drawing type, checking construction, reads, replacement,
 * destruction, cloning and copying. Compile-time checks fix the class's shape first, so a changed
 * signature stops the build before a test runs. Ownership is observed from outside: use counts
 * show how many shares exist, and weak pointers show when an object has died. Counting helpers
 * from the support header reveal calls that returned values alone would not show.
 */
#include "StageSupport.h"

#include <VEXLOUtils/DrawingStage.h>

#include <QObject>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

using VEXLOData::CostDriverEnum;
using VEXLOData::CostProperty;
using VEXLOUtils::DrawingStage;
using VEXLOUtils::Stage;
using vexlotest::CountingDriver;
using vexlotest::CountingProperty;

namespace {

using DriverPtr = boost::shared_ptr<CostDriverEnum>;

static_assert(std::is_base_of_v<Stage, DrawingStage>);
// The tests delete a DrawingStage through base pointers, which is undefined behaviour unless the
// destructor is virtual.
static_assert(std::has_virtual_destructor_v<DrawingStage>);
static_assert(!std::is_copy_constructible_v<DrawingStage> && !std::is_copy_assignable_v<DrawingStage>);
static_assert(std::is_constructible_v<DrawingStage, const std::string&, DriverPtr>);
// Comparing member pointer types demands an exact match: adding const to a getter or taking the
// setter's pointer by reference would fail here, although ordinary calls would still compile.
static_assert(std::is_same_v<decltype(&DrawingStage::DrawingTypeValue), double (DrawingStage::*)()>);
static_assert(std::is_same_v<decltype(&DrawingStage::DrawingTypeString), std::string (DrawingStage::*)()>);
static_assert(std::is_same_v<decltype(&DrawingStage::SetDrawingType), void (DrawingStage::*)(DriverPtr)>);

TEST(DrawingStage, StartsAsADefaultStageWithoutDrawingType)
{
    DrawingStage stage;
    EXPECT_EQ(&DrawingStage::staticMetaObject, stage.metaObject());
    EXPECT_EQ(nullptr, stage.parent());
    EXPECT_EQ("", stage.Label());
    EXPECT_EQ(0, stage.getStageID());
    EXPECT_EQ(0, stage.getStageType());
    // The default constructor fills six numbers, whereas the labelled constructor leaves this
    // vector empty, as the next test checks.
    EXPECT_EQ((std::vector<double>{0.0, 0.0, 1.0, 0.0, 0.0, 1.0}), stage.getTippingVector());
    EXPECT_EQ(-1.0, stage.getToolLength());
    EXPECT_EQ(-1.0, stage.getToolHeight());
    EXPECT_EQ(-1.0, stage.getToolWidth());
    EXPECT_EQ(0.0, stage.DrawingTypeValue());
    EXPECT_EQ("", stage.DrawingTypeString());
}

TEST(DrawingStage, ConstructsFromALabelAndADrawingType)
{
    struct Case { const char* argument; const char* label; };
    // A blank goes before the trailing digits, whatever precedes them: "Deep draw " and "3" become
    // "Deep draw  3" with two blanks. An empty argument gives an empty label.
    const Case cases[] = {{"OP20", "OP 20"}, {"", ""}, {"Deep draw 3", "Deep draw  3"}};
    for (const Case& c : cases) {
        const auto drawingType = boost::make_shared<CostDriverEnum>(2.5, "deep draw");
        DrawingStage stage(c.argument, drawingType);
        EXPECT_EQ(c.label, stage.Label()) << c.argument;
        EXPECT_EQ(0, stage.getStageID()) << c.argument;
        EXPECT_EQ(0, stage.getStageType()) << c.argument;
        EXPECT_TRUE(stage.getTippingVector().empty()) << c.argument;
        EXPECT_EQ(-1.0, stage.getToolLength()) << c.argument;
        EXPECT_EQ(2.5, stage.DrawingTypeValue()) << c.argument;
        EXPECT_EQ("deep draw", stage.DrawingTypeString()) << c.argument;
        // One share is the local pointer and the other the stage's; a leaked extra copy would make
        // this 3.
        EXPECT_EQ(2, drawingType.use_count()) << c.argument;
    }
    // A null drawing type is accepted, and both getters then fall back to 0.0 and an empty string.
    DrawingStage empty("OP20", DriverPtr());
    EXPECT_EQ(0.0, empty.DrawingTypeValue());
    EXPECT_EQ("", empty.DrawingTypeString());
}

TEST(DrawingStage, AsksTheDrawingTypeAfreshOnEveryCall)
{
    const auto drawingType = boost::make_shared<CountingDriver>(1.0, "flat");
    DrawingStage stage("OP20", drawingType);
    EXPECT_EQ(1.0, stage.DrawingTypeValue());
    EXPECT_EQ("flat", stage.DrawingTypeString());
    // The object is changed behind the stage's back, so a value cached at construction or on first
    // read would still give 1.0 and "flat" below.
    drawingType->setValue(3.0);
    drawingType->setString("stretch");
    EXPECT_EQ(3.0, stage.DrawingTypeValue());
    EXPECT_EQ("stretch", stage.DrawingTypeString());
    // Two reads of each kind, one before and one after the change, must reach the driver as
    // exactly two calls.
    EXPECT_EQ(2, drawingType->valueCalls);
    EXPECT_EQ(2, drawingType->stringCalls);
}

TEST(DrawingStage, SetDrawingTypeSwapsTheShares)
{
    const auto d = boost::make_shared<CostDriverEnum>(4.0, "d");
    const auto e = boost::make_shared<CostDriverEnum>(5.0, "e");
    DrawingStage stage("OP20", d);
    EXPECT_EQ(2, d.use_count());

    stage.SetDrawingType(e);
    EXPECT_EQ(5.0, stage.DrawingTypeValue());
    EXPECT_EQ("e", stage.DrawingTypeString());
    EXPECT_EQ(1, d.use_count()) << "the old drawing type's share is released";
    EXPECT_EQ(2, e.use_count());

    // Setting the pointer already held must neither drop the share nor add one, so the count stays
    // at 2.
    stage.SetDrawingType(e);
    EXPECT_EQ(2, e.use_count()) << "the same pointer again changes nothing";
    EXPECT_EQ("e", stage.DrawingTypeString());

    stage.SetDrawingType(DriverPtr());
    EXPECT_EQ(1, e.use_count());
    EXPECT_EQ(0.0, stage.DrawingTypeValue());
    EXPECT_EQ("", stage.DrawingTypeString());
}

TEST(DrawingStage, DestroysTheOnlyShareOfAReplacedDrawingType)
{
    boost::weak_ptr<CostDriverEnum> d;
    DrawingStage stage;
    {
        // The local pointer ends with this block, leaving the stage as sole owner, while the weak
        // pointer watches without keeping the object alive.
        const auto first = boost::make_shared<CostDriverEnum>(1.0, "d");
        d = first;
        stage.SetDrawingType(first);
    }
    // Proves the stage kept the first object alive, so the expiry checked below can only come from
    // the replacement.
    ASSERT_FALSE(d.expired());
    stage.SetDrawingType(boost::make_shared<CostDriverEnum>(2.0, "e"));
    EXPECT_TRUE(d.expired());
    EXPECT_EQ(2.0, stage.DrawingTypeValue());
}

TEST(DrawingStage, ReleasesItsSharesWhenDestroyedThroughItsBases)
{
    for (bool throughQObject : {false, true}) {
        boost::weak_ptr<CostDriverEnum> drawingType;
        boost::weak_ptr<CostProperty> property;
        {
            const auto d = boost::make_shared<CostDriverEnum>(1.0, "d");
            const auto p = boost::make_shared<CostProperty>("p", 1.0);
            drawingType = d;
            property = p;
            auto stage = std::make_unique<DrawingStage>("OP20", d);
            stage->AddCostProperty(p);
            if (throughQObject) {
                // The unique_ptr gives up ownership so that the delete goes through the base type
                // under test. Once d and p leave scope too, a weak pointer that has not expired
                // means the stage failed to release its share.
                QObject* object = stage.release();
                delete object;
            } else {
                Stage* base = stage.release();
                delete base;
            }
        }
        EXPECT_TRUE(drawingType.expired()) << (throughQObject ? "QObject*" : "Stage*");
        EXPECT_TRUE(property.expired()) << (throughQObject ? "QObject*" : "Stage*");
    }
}

TEST(DrawingStage, ClonesToAPlainStage)
{
    int clones = 0;
    const auto drawingType = boost::make_shared<CountingDriver>(2.0, "deep");
    DrawingStage source("OP20", drawingType);
    source.setStageID(4);
    source.setStageType(2);
    source.setToolWidth(12.0);
    source.AddCostProperty(boost::make_shared<CountingProperty>("die", 7.0, &clones));

    const boost::shared_ptr<Stage> copy = source.clone();
    // Applied to a reference to a polymorphic class, typeid reports the dynamic type, so a
    // DrawingStage behind the pointer would be noticed.
    const Stage& copied = *copy;
    EXPECT_EQ(typeid(Stage), typeid(copied));
    EXPECT_EQ(nullptr, dynamic_cast<DrawingStage*>(copy.get()));
    // The source's label is already "OP 20"; the label rule applied again during cloning adds the
    // second blank.
    EXPECT_EQ("OP  20", copy->Label());
    EXPECT_EQ(4, copy->getStageID());
    EXPECT_EQ(2, copy->getStageType());
    EXPECT_TRUE(copy->getTippingVector().empty());
    EXPECT_EQ(12.0, copy->getToolWidth());
    ASSERT_EQ(1, copy->CostPropertyCount());
    EXPECT_EQ("die", copy->CostPropertyAt(0)->name());
    // The cost property is cloned once rather than shared, unlike the drawing type, which is left
    // out altogether.
    EXPECT_EQ(1, clones);
    EXPECT_EQ(2, drawingType.use_count()) << "the clone takes no share of the drawing type";
    // Neither counter can go below zero, so a zero sum means both are zero and cloning never
    // queried the driver.
    EXPECT_EQ(0, drawingType->valueCalls + drawingType->stringCalls);
}

TEST(DrawingStage, KeepsItsDrawingTypeWhenCopiedOnto)
{
    Stage source("OP30");
    source.setStageID(8);
    const auto drawingType = boost::make_shared<CostDriverEnum>(6.0, "reverse draw");
    const auto target = boost::make_shared<DrawingStage>("OP10", drawingType);
    // Base data such as the label and ID is overwritten, but a plain Stage has no drawing type to
    // give, so the target's own must survive with its share count unchanged.
    source.copyTo(target);
    EXPECT_EQ("OP  30", target->Label());
    EXPECT_EQ(8, target->getStageID());
    EXPECT_EQ(6.0, target->DrawingTypeValue());
    EXPECT_EQ("reverse draw", target->DrawingTypeString());
    EXPECT_EQ(2, drawingType.use_count());
}

} // namespace
