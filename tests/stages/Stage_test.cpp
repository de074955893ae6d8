/*
 * Pins how Stage behaves: first its compile-time signatures, then stored values, shared ownership
 * of cost properties, copying, and the state left after a failed allocation. Each test builds its
 * own stages, so no test depends on what another did. The copy tests observe in two ways: a
 * snapshot taken before the call is compared with one taken after, and a counter fed by
 * CountingProperty tells real clones from shared pointers. Label texts look odd because setting a
 * label inserts a blank before the number at its end, and copying puts the label through that step
 * again.
 */
#include "AllocationFaults.h"
#include "StageSnapshot.h"
#include "StageSupport.h"

#include <VEXLOUtils/Stage.h>

#include <QObject>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

using VEXLOData::CostProperty;
using VEXLOUtils::Stage;
using vexlotest::CountingProperty;
using vexlotest::escaped;
using vexlotest::snapshot;
using vexlotest::StageSnapshot;

namespace {

using PropertyPtr = boost::shared_ptr<CostProperty>;

// The interface hosts are compiled against.
static_assert(std::is_base_of_v<QObject, Stage>);
// Needed because a stage may be deleted through a QObject pointer, as
// TakesAndReleasesSharesOfCostProperties does.
static_assert(std::has_virtual_destructor_v<Stage>);
// Duplication goes through clone and copyTo, which clone the cost properties; a plain copy
// constructor would offer a second way with other rules.
static_assert(!std::is_copy_constructible_v<Stage> && !std::is_copy_assignable_v<Stage>);
// Comparing member pointer types fixes the return type, the parameters, const and noexcept
// together. Adding an overload also breaks the line, since the address of an overloaded member is
// ambiguous in decltype.
static_assert(std::is_same_v<decltype(&Stage::Label), std::string (Stage::*)() const>);
static_assert(std::is_same_v<decltype(&Stage::setLabel), void (Stage::*)(std::string)>);
// Both overloads exist exactly as written (the cast does not compile otherwise).
using ByNumber = void (Stage::*)(int);
using ByKey = void (Stage::*)(std::string);
static_assert(std::is_same_v<decltype(static_cast<ByNumber>(&Stage::setStageType)), ByNumber>);
static_assert(std::is_same_v<decltype(static_cast<ByKey>(&Stage::setStageType)), ByKey>);
static_assert(std::is_same_v<decltype(&Stage::setTypeString), void (Stage::*)(std::string)>);
// The getter is not const, so it cannot be called through a const Stage. Making it const would
// change the type and fail here.
static_assert(std::is_same_v<decltype(&Stage::getDescription), const std::string (Stage::*)() const>);
// The parameter is a non-const reference, so callers must pass a named string; a literal or
// temporary does not bind.
static_assert(std::is_same_v<decltype(&Stage::setDescription), void (Stage::*)(std::string&)>);
static_assert(std::is_same_v<decltype(&Stage::setTippingVector), void (Stage::*)(std::vector<double>)>);
static_assert(std::is_same_v<decltype(&Stage::SetAllowedOperationTypes),
                             void (Stage::*)(const std::vector<std::string>&)>);
static_assert(std::is_same_v<decltype(&Stage::isAllowedOperationType), bool (Stage::*)(const std::string&)>);
static_assert(std::is_same_v<decltype(&Stage::AddCostProperty), void (Stage::*)(PropertyPtr)>);
static_assert(std::is_same_v<decltype(&Stage::CostPropertyAt), PropertyPtr (Stage::*)(int) const>);
static_assert(std::is_same_v<decltype(&Stage::SetCostPropertyAt), void (Stage::*)(int, PropertyPtr)>);
// The result is a boost::shared_ptr, not a std one, and the two do not convert into each other.
static_assert(std::is_same_v<decltype(&Stage::clone), boost::shared_ptr<Stage> (Stage::*)() const>);
static_assert(std::is_same_v<decltype(&Stage::copyTo), void (Stage::*)(boost::shared_ptr<Stage>) const>);

// Stage::setDescription needs an lvalue. Taking the text by value here gives it one, so tests can
// pass a literal.
void setDescription(Stage& stage, std::string text)
{
    stage.setDescription(text);
}

// Both constructors are covered, as each has to leave the parent null. A parent would delete its
// child itself, which would clash with stages owned by a shared_ptr.
TEST(Stage, IsAParentlessQObjectWithAMetaObjectOfItsOwn)
{
    Stage byDefault;
    Stage labelled("OP20");
    for (const Stage* stage : {&byDefault, &labelled}) {
        EXPECT_EQ(&Stage::staticMetaObject, stage->metaObject());
        EXPECT_EQ(nullptr, stage->parent());
        EXPECT_TRUE(stage->objectName().isEmpty());
        EXPECT_TRUE(stage->children().isEmpty());
    }
}

// These values also show up in copies: copying from a default stage hands its six tipping values
// to the target, as the copy tests below expect.
TEST(Stage, StartsWithItsDefaults)
{
    Stage stage;
    EXPECT_EQ("", stage.Label());
    EXPECT_EQ(0, stage.getStageID());
    EXPECT_EQ(0, stage.getStageType());
    EXPECT_EQ((std::vector<double>{0.0, 0.0, 1.0, 0.0, 0.0, 1.0}), stage.getTippingVector());
    EXPECT_EQ(-1.0, stage.getToolLength());
    EXPECT_EQ(-1.0, stage.getToolHeight());
    EXPECT_EQ(-1.0, stage.getToolWidth());
    EXPECT_EQ("", stage.getTypeString());
    EXPECT_EQ("", stage.getDescription());
    EXPECT_EQ(0, stage.CostPropertyCount());
    EXPECT_TRUE(stage.AllowedOperationTypes().empty());
}

// A stage built from a label starts with an empty tipping vector, while a default one has six
// values. Code that indexes the vector must therefore check its size first.
TEST(Stage, ConstructsFromALabelWithoutTheDefaultTippingVector)
{
    struct Case { const char* argument; const char* label; };
    // The blank goes before the closing number, so "OP20" gives "OP 20". Without a number it lands
    // at the end, "Draw" giving "Draw ". A blank already there is not recognised, so "OP 20" gets
    // a second one. Only the empty label stays as it is.
    const Case cases[] = {{"OP20", "OP 20"}, {"", ""}, {"Draw", "Draw "}, {"OP 20", "OP  20"}};
    for (const Case& c : cases) {
        Stage stage{std::string(c.argument)};
        EXPECT_EQ(c.label, stage.Label()) << c.argument;
        EXPECT_EQ(0, stage.getStageID()) << c.argument;
        EXPECT_EQ(0, stage.getStageType()) << c.argument;
        EXPECT_TRUE(stage.getTippingVector().empty()) << c.argument;
        EXPECT_EQ(-1.0, stage.getToolLength()) << c.argument;
        EXPECT_EQ(-1.0, stage.getToolHeight()) << c.argument;
        EXPECT_EQ(-1.0, stage.getToolWidth()) << c.argument;
        EXPECT_EQ("", stage.getTypeString()) << c.argument;
        EXPECT_EQ("", stage.getDescription()) << c.argument;
        EXPECT_EQ(0, stage.CostPropertyCount()) << c.argument;
        EXPECT_TRUE(stage.AllowedOperationTypes().empty()) << c.argument;
    }
}

// The setters accept the full range of int and double, including negative sizes and infinity, and
// the getters return it unaltered. Any range check belongs to the caller.
TEST(Stage, StoresNumbersAndTextsUnchecked)
{
    struct Case { int id; int type; double length; double height; double width; std::string text; };
    // The last text is built with an explicit length of 4 because it holds a zero byte; from the
    // bare literal the string would end after "a". It also ends in a byte that is not valid UTF-8,
    // so a detour through a decoded text type would show.
    const Case cases[] = {
        {INT_MIN, INT_MAX, -100.0, -0.0, 0.0, ""},
        {7, -1, 1e300, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::max(), "Tiefziehen"},
        {0, 6, 100.0, 50.0, 20.0, std::string("a\0b\xFF", 4)},
    };
    for (const Case& c : cases) {
        Stage stage;
        stage.setStageID(c.id);
        stage.setStageType(c.type);
        stage.setToolLength(c.length);
        stage.setToolHeight(c.height);
        stage.setToolWidth(c.width);
        stage.setTypeString(c.text);
        // A named string is required by the setter's non-const reference, which would also let the
        // setter modify it; the check after the call rules that out.
        std::string description = c.text + " description";
        stage.setDescription(description);
        EXPECT_EQ(c.text + " description", description) << "the argument is not changed";

        EXPECT_EQ(c.id, stage.getStageID());
        EXPECT_EQ(c.type, stage.getStageType());
        EXPECT_EQ(c.length, stage.getToolLength());
        // -0.0 == 0.0 is true, so the equality check alone would miss a lost sign on the first
        // case's height.
        EXPECT_EQ(std::signbit(c.height), std::signbit(stage.getToolHeight()));
        EXPECT_EQ(c.height, stage.getToolHeight());
        EXPECT_EQ(c.width, stage.getToolWidth());
        EXPECT_EQ(c.text, stage.getTypeString()) << escaped(c.text);
        EXPECT_EQ(c.text + " description", stage.getDescription()) << escaped(c.text);
    }
    Stage stage;
    // NaN is unequal to itself, so it cannot go through the table's EXPECT_EQ and is tested with
    // isnan.
    stage.setToolWidth(std::nan(""));
    EXPECT_TRUE(std::isnan(stage.getToolWidth()));
}

// Lengths 0, 3, 1000 and 1 are all accepted, so the six values of the default are no fixed size.
// The setter replaces the content and does not merge it with the six values already present.
TEST(Stage, ReplacesTheWholeTippingVector)
{
    std::vector<double> many(1000);
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = static_cast<double>(i) - 500.5;
    const std::vector<double> cases[] = {{}, {1.0, 2.0, 3.0}, many, {-0.0}};
    for (const auto& tipping : cases) {
        Stage stage;
        stage.setTippingVector(tipping);
        EXPECT_EQ(tipping, stage.getTippingVector()) << tipping.size() << " values";
    }
}

// A name matches on its full length and exact bytes: case, a trailing blank or a missing last
// letter all make it fail. An empty list allows nothing.
TEST(Stage, MatchesAllowedOperationTypesExactly)
{
    const std::vector<std::string> drawForm = {"key_draw", "key_form"};
    struct Case { std::vector<std::string> allowed; std::string name; bool expected; };
    // The empty name is no wildcard: it matches only where the list itself holds an empty string.
    // The entries with a zero byte have length 8; a comparison of C strings would stop after three
    // characters and take them for "key".
    const Case cases[] = {
        {drawForm, "key_form", true},
        {drawForm, "key_draw", true},
        {drawForm, "KEY_FORM", false},
        {drawForm, "key_form ", false},
        {drawForm, "key_for", false},
        {drawForm, "", false},
        {{}, "key_draw", false},
        {{}, "", false},
        {{""}, "", true},
        {{std::string("key\0draw", 8)}, "key", false},
        {{std::string("key\0draw", 8)}, std::string("key\0draw", 8), true},
    };
    for (const Case& c : cases) {
        Stage stage;
        stage.SetAllowedOperationTypes(c.allowed);
        EXPECT_EQ(c.allowed, stage.AllowedOperationTypes());
        EXPECT_EQ(c.expected, stage.isAllowedOperationType(c.name))
            << escaped(c.name) << " among " << c.allowed.size() << " types";
    }
    Stage stage;
    stage.SetAllowedOperationTypes(drawForm);
    // The second call replaces the list instead of extending it, so "key_draw" is no longer
    // allowed afterwards.
    stage.SetAllowedOperationTypes({"key_idle"});
    EXPECT_EQ(std::vector<std::string>{"key_idle"}, stage.AllowedOperationTypes());
    EXPECT_FALSE(stage.isAllowedOperationType("key_draw"));
}

// Reading outside the list gives an empty pointer and writing there is ignored, without growing
// the list or throwing.
TEST(Stage, ReachesCostPropertiesOnlyInsideTheList)
{
    const PropertyPtr first = boost::make_shared<CostProperty>("material", 120.0);
    const PropertyPtr second = boost::make_shared<CostProperty>("machining", 80.0);
    const PropertyPtr replacement = boost::make_shared<CostProperty>("coating", 5.0);
    Stage stage;
    stage.AddCostProperty(first);
    stage.AddCostProperty(second);

    // With two entries the valid indexes are 0 and 1, so 2 is the first one past the end. INT_MIN
    // and INT_MAX would expose index arithmetic that overflows. Both entries are compared after
    // each write, because a stray write could hit either.
    for (int index : {-1, 2, 3, INT_MIN, INT_MAX}) {
        EXPECT_FALSE(stage.CostPropertyAt(index)) << "index " << index;
        stage.SetCostPropertyAt(index, replacement);
        EXPECT_EQ(2, stage.CostPropertyCount()) << "index " << index;
        EXPECT_EQ(first, stage.CostPropertyAt(0)) << "index " << index;
        EXPECT_EQ(second, stage.CostPropertyAt(1)) << "index " << index;
    }
    stage.SetCostPropertyAt(1, replacement);
    EXPECT_EQ(first, stage.CostPropertyAt(0));
    EXPECT_EQ(replacement, stage.CostPropertyAt(1));
    // An empty pointer may be stored in a valid slot and the slot remains. An empty result from
    // CostPropertyAt can therefore mean an empty entry or a bad index; only the count tells them
    // apart.
    stage.SetCostPropertyAt(0, PropertyPtr());
    EXPECT_FALSE(stage.CostPropertyAt(0));
    EXPECT_EQ(2, stage.CostPropertyCount());
}

// The list keeps positions as they were added, neither skipping empty pointers nor merging
// repeats. Code that walks it must test each entry before using it.
TEST(Stage, KeepsEmptyAndRepeatedCostProperties)
{
    const PropertyPtr property = boost::make_shared<CostProperty>("material", 1.0);
    Stage stage;
    stage.AddCostProperty(PropertyPtr());
    stage.AddCostProperty(property);
    stage.AddCostProperty(property);
    ASSERT_EQ(3, stage.CostPropertyCount());
    EXPECT_FALSE(stage.CostPropertyAt(0));
    EXPECT_EQ(property, stage.CostPropertyAt(1));
    EXPECT_EQ(property, stage.CostPropertyAt(2));
}

// The weak pointers watch the properties without keeping them alive, so expired() turns true
// exactly when the last share is gone.
TEST(StageShares, TakesAndReleasesSharesOfCostProperties)
{
    auto stage = std::make_unique<Stage>();
    boost::weak_ptr<CostProperty> replaced;
    boost::weak_ptr<CostProperty> kept;
    {
        PropertyPtr a = boost::make_shared<CostProperty>("a", 1.0);
        PropertyPtr b = boost::make_shared<CostProperty>("b", 2.0);
        replaced = a;
        kept = b;
        stage->AddCostProperty(a);
        stage->AddCostProperty(b);
        // One share is the local a, the other the stage's. The by-value argument of
        // AddCostProperty has ended with the call and no longer counts.
        EXPECT_EQ(2, a.use_count());
        const PropertyPtr further = stage->CostPropertyAt(0);
        EXPECT_EQ(3, a.use_count()) << "CostPropertyAt hands out a further share";
    }
    EXPECT_FALSE(replaced.expired()) << "the stage's share keeps the property alive";
    stage->SetCostPropertyAt(0, boost::make_shared<CostProperty>("c", 3.0));
    EXPECT_TRUE(replaced.expired()) << "replacing an entry releases its share";

    // Ownership leaves the unique_ptr first, otherwise the stage would be deleted twice. The
    // property b is still entry 1 at this point, so the stage holds its last share.
    QObject* asObject = stage.release();
    delete asObject; // through QObject's virtual destructor
    EXPECT_TRUE(kept.expired()) << "destroying the stage releases its shares";
}

// The source outlives the clone and keeps its own property. That the watched one still expires
// shows that the clone owned a separate object.
TEST(StageShares, ReleasesWithTheLastPointerToAClone)
{
    int clones = 0;
    Stage source;
    source.AddCostProperty(boost::make_shared<CountingProperty>("die", 10.0, &clones));
    boost::shared_ptr<Stage> copy = source.clone();
    const boost::weak_ptr<Stage> stage = copy;
    // The pointer returned by CostPropertyAt is a temporary that ends with this statement, leaving
    // the clone as the only owner.
    const boost::weak_ptr<CostProperty> property = copy->CostPropertyAt(0);
    EXPECT_EQ(1, clones);
    EXPECT_FALSE(property.expired());
    copy.reset();
    EXPECT_TRUE(stage.expired());
    EXPECT_TRUE(property.expired());
}

// The type string and the description are not carried over: the copy starts with both empty,
// although the source has them set.
TEST(StageCopy, CloneCopiesTheStageFieldsButNotTheTexts)
{
    int clones = 0;
    Stage source("OP20");
    ASSERT_EQ("OP 20", source.Label());
    source.setStageID(7);
    source.setStageType(2);
    // Three values differ from both the default six and the empty vector, so a clone that left its
    // vector as constructed would be noticed.
    source.setTippingVector({1.0, 2.0, 3.0});
    source.SetAllowedOperationTypes({"key_draw"});
    source.setToolLength(100.0);
    source.setToolHeight(50.0);
    source.setToolWidth(20.0);
    const PropertyPtr material = boost::make_shared<CountingProperty>("material", 120.0, &clones);
    const PropertyPtr machining = boost::make_shared<CountingProperty>("machining", 80.0, &clones);
    source.AddCostProperty(material);
    source.AddCostProperty(machining);
    source.setTypeString("Drawing");
    setDescription(source, "first draw");
    const StageSnapshot before = snapshot(source);

    const boost::shared_ptr<Stage> copy = source.clone();
    ASSERT_TRUE(copy);
    const Stage& copied = *copy;
    EXPECT_EQ(typeid(Stage), typeid(copied));
    EXPECT_EQ(nullptr, copy->parent());
    // The source already holds "OP 20" with one blank. Cloning sets that text as a label again,
    // which adds the second.
    EXPECT_EQ("OP  20", copy->Label());
    EXPECT_EQ(7, copy->getStageID());
    EXPECT_EQ(2, copy->getStageType());
    EXPECT_EQ((std::vector<double>{1.0, 2.0, 3.0}), copy->getTippingVector());
    EXPECT_EQ(std::vector<std::string>{"key_draw"}, copy->AllowedOperationTypes());
    EXPECT_EQ(100.0, copy->getToolLength());
    EXPECT_EQ(50.0, copy->getToolHeight());
    EXPECT_EQ(20.0, copy->getToolWidth());
    EXPECT_EQ("", copy->getTypeString());
    EXPECT_EQ("", copy->getDescription());

    EXPECT_EQ(2, clones);
    ASSERT_EQ(2, copy->CostPropertyCount());
    const PropertyPtr originals[] = {material, machining};
    for (int i = 0; i < 2; ++i) {
        const PropertyPtr entry = copy->CostPropertyAt(i);
        ASSERT_TRUE(entry) << "entry " << i;
        EXPECT_NE(originals[i], entry) << "entry " << i << " is a copy, not a share";
        const CostProperty& property = *entry;
        // The entry must keep its dynamic type. Copying through the base class would slice it to a
        // plain CostProperty with the same name and value, which the next two checks would accept.
        EXPECT_EQ(typeid(CountingProperty), typeid(property)) << "entry " << i;
        EXPECT_EQ(originals[i]->name(), entry->name()) << "entry " << i;
        EXPECT_EQ(originals[i]->value(), entry->value()) << "entry " << i;
        EXPECT_EQ(2, entry.use_count()) << "entry " << i << " is held by the clone and this test alone";
    }
    EXPECT_EQ(before, snapshot(source)) << "the source is not changed";
}

// An empty label gains no blank on copying, and the tipping vector is the source's default one.
TEST(StageCopy, CloneOfAStageWithoutLabelHasNone)
{
    Stage source;
    source.setStageID(3);
    const boost::shared_ptr<Stage> copy = source.clone();
    EXPECT_EQ("", copy->Label());
    EXPECT_EQ(3, copy->getStageID());
    EXPECT_EQ((std::vector<double>{0.0, 0.0, 1.0, 0.0, 0.0, 1.0}), copy->getTippingVector());
}

// The target's fields fall into three groups: label, numbers, tipping vector and allowed types are
// overwritten, cost properties are appended, and type string and description stay the target's
// own.
TEST(StageCopy, CopyToAppendsAfterTheTargetsOwnEntries)
{
    int clones = 0;
    Stage source("OP 20");
    source.setStageID(9);
    source.setStageType(-4);
    source.setTippingVector({});
    source.SetAllowedOperationTypes({"key_trim_die", "key_form"});
    source.setToolLength(1.0);
    source.setToolHeight(2.0);
    source.setToolWidth(3.0);
    source.setTypeString("source type");
    source.AddCostProperty(boost::make_shared<CountingProperty>("press", 1.0, &clones));
    source.AddCostProperty(boost::make_shared<CountingProperty>("die", 2.0, &clones));

    const auto target = boost::make_shared<Stage>("T1");
    const PropertyPtr own = boost::make_shared<CostProperty>("own", 9.0);
    target->AddCostProperty(own);
    target->setTypeString("target type");
    setDescription(*target, "target description");
    target->SetAllowedOperationTypes({"key_idle"});

    source.copyTo(target);
    // The blanks add up: "OP 20" has one, constructing the source makes two, and copying makes
    // three.
    EXPECT_EQ("OP   20", target->Label()) << "the source's label normalised once more";
    EXPECT_EQ(9, target->getStageID());
    EXPECT_EQ(-4, target->getStageType());
    EXPECT_TRUE(target->getTippingVector().empty());
    EXPECT_EQ((std::vector<std::string>{"key_trim_die", "key_form"}), target->AllowedOperationTypes());
    EXPECT_EQ(1.0, target->getToolLength());
    EXPECT_EQ(2.0, target->getToolHeight());
    EXPECT_EQ(3.0, target->getToolWidth());
    EXPECT_EQ("target type", target->getTypeString());
    EXPECT_EQ("target description", target->getDescription());
    ASSERT_EQ(3, target->CostPropertyCount());
    EXPECT_EQ(own, target->CostPropertyAt(0));
    EXPECT_EQ("press", target->CostPropertyAt(1)->name());
    EXPECT_EQ("die", target->CostPropertyAt(2)->name());
    EXPECT_EQ(2, clones);

    // A repeated copy is not idempotent: two more clones are appended, taking the entries from 3
    // to 5 and the clones from 2 to 4. The label does not grow, as it is derived from the source's
    // again and not from the target's.
    source.copyTo(target);
    EXPECT_EQ("OP   20", target->Label());
    ASSERT_EQ(5, target->CostPropertyCount());
    EXPECT_EQ(own, target->CostPropertyAt(0));
    EXPECT_EQ("press", target->CostPropertyAt(3)->name());
    EXPECT_EQ("die", target->CostPropertyAt(4)->name());
    EXPECT_NE(target->CostPropertyAt(1), target->CostPropertyAt(3));
    EXPECT_EQ(4, clones);
}

// An empty source label does not erase the target's, but the other fields are still copied: the
// target, built from a label, had no tipping values and now has the source's six.
TEST(StageCopy, CopyToKeepsTheTargetsLabelWhenTheSourceHasNone)
{
    Stage source;
    const auto target = boost::make_shared<Stage>("OP20");
    source.copyTo(target);
    EXPECT_EQ("OP 20", target->Label());
    EXPECT_EQ((std::vector<double>{0.0, 0.0, 1.0, 0.0, 0.0, 1.0}), target->getTippingVector());
}

// The clone counter must stay at 0, so the empty target has to be noticed before any property is
// cloned.
TEST(StageCopy, CopyToAnEmptyTargetDoesNothing)
{
    int clones = 0;
    Stage source("OP20");
    source.AddCostProperty(boost::make_shared<CountingProperty>("die", 1.0, &clones));
    const StageSnapshot before = snapshot(source);
    source.copyTo(boost::shared_ptr<Stage>());
    EXPECT_EQ(0, clones);
    EXPECT_EQ(before, snapshot(source));
}

// Empty entries keep their places, so an index means the same in source and copy. Calling a clone
// method on them would dereference null, hence the count of 1 for three entries.
TEST(StageCopy, CopiesEmptyEntriesAsEmptyEntriesWithoutCloning)
{
    int clones = 0;
    Stage source;
    source.AddCostProperty(PropertyPtr());
    source.AddCostProperty(boost::make_shared<CountingProperty>("die", 1.0, &clones));
    source.AddCostProperty(PropertyPtr());
    const boost::shared_ptr<Stage> copy = source.clone();
    EXPECT_EQ(1, clones);
    ASSERT_EQ(3, copy->CostPropertyCount());
    EXPECT_FALSE(copy->CostPropertyAt(0));
    EXPECT_EQ("die", copy->CostPropertyAt(1)->name());
    EXPECT_FALSE(copy->CostPropertyAt(2));
}

// Source and target are the same list here, so the number of entries to copy must be settled
// before appending. A loop that ran to the current end would never finish.
TEST(StageCopy, CopyToItselfCopiesOnlyTheEntriesItHad)
{
    int clones = 0;
    const auto stage = boost::make_shared<Stage>("OP20");
    stage->setStageID(5);
    stage->setTippingVector({4.0, 5.0});
    stage->SetAllowedOperationTypes({"key_draw"});
    stage->setTypeString("kept");
    const PropertyPtr die = boost::make_shared<CountingProperty>("die", 1.0, &clones);
    stage->AddCostProperty(die);
    stage->AddCostProperty(PropertyPtr());
    // Enough entries that appending to the list being walked would reallocate it.
    for (int i = 0; i < 40; ++i)
        stage->AddCostProperty(boost::make_shared<CountingProperty>("unit " + std::to_string(i), i, &clones));

    stage->copyTo(stage);
    EXPECT_EQ("OP  20", stage->Label());
    EXPECT_EQ(5, stage->getStageID());
    EXPECT_EQ((std::vector<double>{4.0, 5.0}), stage->getTippingVector());
    EXPECT_EQ(std::vector<std::string>{"key_draw"}, stage->AllowedOperationTypes());
    EXPECT_EQ("kept", stage->getTypeString());
    // Of the 42 entries one is empty, which leaves 41 to clone: the die and 40 units.
    EXPECT_EQ(41, clones);
    // The 42 entries double to 84. The copy of entry i sits at 42 + i, so the die is at 42, the
    // empty entry at 43 and the units start at 44.
    ASSERT_EQ(84, stage->CostPropertyCount());
    EXPECT_EQ(die, stage->CostPropertyAt(0));
    EXPECT_NE(die, stage->CostPropertyAt(42));
    EXPECT_EQ("die", stage->CostPropertyAt(42)->name());
    EXPECT_FALSE(stage->CostPropertyAt(43));
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ("unit " + std::to_string(i), stage->CostPropertyAt(44 + i)->name()) << "entry " << 44 + i;
}

// Labels, names and texts longer than the strings' inline buffer, so each copy allocates.
Stage& filledSource(Stage& source, int* clones)
{
    // The list below mixes a counting property, an empty entry and a plain one, so a copy meets
    // each kind. The counter behind clones must outlive the stage and its copies.
    source.setLabel("Blanking and piercing OP20");
    source.setStageID(12);
    source.setStageType(3);
    source.setTippingVector({1.0, 0.0, 0.0, 0.0, 1.0, 0.0});
    source.SetAllowedOperationTypes({"key_blanking_die", "key_trim_pierce_die_long_name"});
    source.setToolLength(900.0);
    source.setToolHeight(450.0);
    source.setToolWidth(600.0);
    source.AddCostProperty(boost::make_shared<CountingProperty>("material cost of the lower die", 1.0, clones));
    source.AddCostProperty(PropertyPtr());
    source.AddCostProperty(boost::make_shared<CostProperty>("machining cost of the upper die", 2.0));
    return source;
}

// A caller that catches the failure must still find the complete old label, neither an empty nor a
// half-built one.
TEST(StageAllocationFailure, SetLabelKeepsTheOldLabel)
{
    Stage stage("Previous label of the stage 10");
    // Built before the faults start, so creating this string is not itself one of the allocations
    // made to fail. The copy into setLabel's by-value parameter is.
    const std::string argument = "Trimming and piercing OP040";
    const std::size_t points = vexlotest::forEachAllocationFailure(
        [&] { stage.setLabel(argument); },
        [&](std::size_t failAt) { ASSERT_EQ("Previous label of the stage  10", stage.Label()) << "failing allocation " << failAt; });
    // The helper ends with a run that succeeds, so the new label is in place once it returns.
    EXPECT_EQ("Trimming and piercing OP 040", stage.Label());
    // Two allocations: the argument's copy and the new label.
    EXPECT_EQ(2u, points);
    std::printf("[ faults   ] %zu allocation failure points tried\n", points);
}

// All or nothing: if any allocation fails, no field of the target may have changed, not even by
// one appended entry. Work that can throw therefore has to come before the first change to the
// target.
TEST(StageAllocationFailure, CopyToLeavesTheTargetAsItWas)
{
    int clones = 0;
    Stage source;
    filledSource(source, &clones);
    const auto target = boost::make_shared<Stage>("Target label of the stage 20");
    target->AddCostProperty(boost::make_shared<CostProperty>("own cost property of the target", 3.0));
    target->setTypeString("type string of the target stage");
    // Taken once, before the first failure, and compared after each one, so small changes adding
    // up over several failed runs would also be seen.
    const StageSnapshot before = snapshot(*target);

    const std::size_t points = vexlotest::forEachAllocationFailure(
        [&] { source.copyTo(target); },
        [&](std::size_t failAt) { ASSERT_TRUE(before == snapshot(*target)) << "failing allocation " << failAt; });
    EXPECT_EQ("Blanking and piercing OP  20", target->Label());
    // One own entry plus three from the source, the empty one included. A higher count would mean
    // that more than one run had appended its entries.
    EXPECT_EQ(4, target->CostPropertyCount());
    EXPECT_GE(points, 8u);
    std::printf("[ faults   ] %zu allocation failure points tried\n", points);
}

TEST(StageAllocationFailure, CloneLeavesNothingBehind)
{
    int clones = 0;
    Stage source; // also lets Qt set up this thread's data, which it does once per thread
    filledSource(source, &clones);

    const std::size_t points = vexlotest::forEachAllocationFailure(
        [&] {
            // The copy is local to the action, so a finished run also frees its clone before the
            // next one begins.
            const boost::shared_ptr<Stage> copy = source.clone();
            // Label returns by value, and this text is too long for the inline buffer, so reading
            // it is one more allocation that can fail. An incomplete clone is reported with
            // logic_error to keep it distinct from the bad_alloc of an injected failure.
            if (copy->Label() != "Blanking and piercing OP  20" || copy->CostPropertyCount() != 3)
                throw std::logic_error("incomplete clone");
        },
        [](std::size_t) {});
    EXPECT_GE(points, 10u);
    std::printf("[ faults   ] %zu allocation failure points tried\n", points);
}

} // namespace
