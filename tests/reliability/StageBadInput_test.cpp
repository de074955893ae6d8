// Stage input the stage tests leave out: indexes into an empty list of cost properties,
// labels of a million bytes, and lists of many entries and odd values carried through a
// clone. Each has a quiet, harmless outcome: an empty result, no change, or an exact copy.

#include <VEXLOUtils/Stage.h>

#include <VEXLOData/CostProperty.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using VEXLOUtils::Stage;
using VEXLOData::CostProperty;
using PropertyPtr = boost::shared_ptr<CostProperty>;

namespace {

TEST(StageBadInput, IndexesIntoAnEmptyListChangeNothingAndKeepNoShare)
{
    const PropertyPtr property = boost::make_shared<CostProperty>("material", 1.0);
    // The two extremes sit next to the edges of int, so a bounds check that adds to or negates the
    // index would overflow on them. Each index gets a new stage, so that no earlier call can have
    // put an entry in the list.
    for (int index : {0, 1, -1, INT_MIN, INT_MAX}) {
        Stage stage;
        EXPECT_FALSE(stage.CostPropertyAt(index)) << "index " << index;
        stage.SetCostPropertyAt(index, property);
        EXPECT_EQ(0, stage.CostPropertyCount()) << "index " << index;
        // The one share counted is the test's own pointer.
        EXPECT_EQ(1, property.use_count()) << "index " << index << ": a refused entry keeps no share";
    }

    // One past the end stays outside after the list has grown and shrunk back to one entry.
    Stage stage;
    // An empty pointer still takes up an entry, so the count is 1 and index 1 is the first one
    // outside.
    stage.AddCostProperty(PropertyPtr());
    stage.SetCostPropertyAt(1, property);
    EXPECT_EQ(1, stage.CostPropertyCount());
    // Both reads give an empty pointer, for different reasons: entry 0 exists and holds nothing,
    // while index 1 has no entry. Only the count above tells the two apart.
    EXPECT_FALSE(stage.CostPropertyAt(0));
    EXPECT_FALSE(stage.CostPropertyAt(1));
    EXPECT_EQ(1, property.use_count());
}

TEST(StageBadInput, MillionByteLabelsFollowTheRule)
{
    const std::size_t n = 1000000;
    const std::string digits(n, '7');
    const std::string letters(n, 'x');
    struct Case
    {
        const char* what;
        std::string argument;
        std::string label;
    };
    // One rule gives all five labels: drop up to three digits from the end, add a space, then
    // append the argument from its first digit on. So letters before 123456 lose 456, keep 123 and
    // gain " 123456"; without a digit only the space is added.
    const Case cases[] = {
        {"only digits", digits, digits.substr(0, n - 3) + ' ' + digits},
        {"no digit", letters, letters + ' '},
        {"letters then six digits", letters + "123456", letters + "123 123456"},
        {"a digit first, a letter last", '1' + letters, '1' + letters + " 1" + letters},
        {"bytes above 127 before two digits", std::string(n, '\xFF') + "42", std::string(n, '\xFF') + " 42"},
    };
    for (const Case& c : cases) {
        Stage stage(c.argument);
        // The labels are too long to print: compare sizes, then bytes.
        ASSERT_EQ(c.label.size(), stage.Label().size()) << c.what;
        EXPECT_TRUE(c.label == stage.Label()) << c.what;
    }
}

TEST(StageBadInput, CloneCarriesLongListsAndOddValuesExactly)
{
    std::vector<double> tipping;
    // Even places hold their own index and odd ones negative zero: 0, -0, 2, -0, 4 and so on.
    for (int i = 0; i < 100000; ++i)
        tipping.push_back(i % 2 ? -0.0 : static_cast<double>(i));
    tipping.push_back(std::numeric_limits<double>::quiet_NaN());
    tipping.push_back(std::numeric_limits<double>::infinity());
    tipping.push_back(-std::numeric_limits<double>::infinity());
    tipping.push_back(std::numeric_limits<double>::denorm_min());

    std::vector<std::string> allowed;
    for (int i = 0; i < 10000; ++i)
        allowed.push_back("key_" + std::to_string(i));
    allowed.push_back("");
    // The length is given because a string built from the bare literal would end at the zero byte,
    // as "key".
    allowed.push_back(std::string("key\0draw", 8));

    Stage stage("OP20");
    stage.setTippingVector(tipping);
    stage.SetAllowedOperationTypes(allowed);
    stage.setToolLength(std::numeric_limits<double>::quiet_NaN());
    stage.setToolHeight(-std::numeric_limits<double>::infinity());
    stage.setToolWidth(-0.0);
    const int entries = 10000;
    // Every third entry, from 0 on, is empty, so the clone has to keep gaps in their places.
    for (int i = 0; i < entries; ++i)
        stage.AddCostProperty(i % 3 ? boost::make_shared<CostProperty>("p" + std::to_string(i), i) : PropertyPtr());

    const boost::shared_ptr<Stage> copy = stage.clone();
    const std::vector<double> copied = copy->getTippingVector();
    ASSERT_EQ(tipping.size(), copied.size());
    // Compared as bytes, since NaN is unequal to itself and -0.0 equals 0.0. The size check above
    // keeps the read inside both vectors.
    EXPECT_EQ(0, std::memcmp(tipping.data(), copied.data(), tipping.size() * sizeof(double)));
    EXPECT_EQ(allowed, copy->AllowedOperationTypes());
    EXPECT_TRUE(copy->isAllowedOperationType(std::string("key\0draw", 8)));
    // A comparison that stopped at the zero byte would find "key" here.
    EXPECT_FALSE(copy->isAllowedOperationType("key"));
    const double length = copy->getToolLength();
    const double height = copy->getToolHeight();
    const double width = copy->getToolWidth();
    // Only NaN differs from itself, so an equality check would fail even on a correct copy.
    EXPECT_NE(length, length) << "NaN stays NaN";
    EXPECT_EQ(-std::numeric_limits<double>::infinity(), height);
    // The sign bit is tested apart because -0.0 == 0.0 holds.
    EXPECT_TRUE(width == 0.0 && std::signbit(width));

    ASSERT_EQ(entries, copy->CostPropertyCount());
    for (int i = 0; i < entries; ++i) {
        const PropertyPtr original = stage.CostPropertyAt(i);
        const PropertyPtr cloned = copy->CostPropertyAt(i);
        // Assertions end the test at the first bad entry instead of reporting thousands.
        ASSERT_EQ(static_cast<bool>(original), static_cast<bool>(cloned)) << "entry " << i;
        if (original) {
            // The clone must hold a property object of its own, not a share of the original's.
            ASSERT_NE(original, cloned) << "entry " << i;
            ASSERT_EQ(original->name(), cloned->name()) << "entry " << i;
        }
    }
}

} // namespace
