// What a written record holds, field by field, when the record did not start zeroed: every
// field the feature class writes has its value (the zeros and nulls too), and every byte it
// leaves alone still holds what it held. And the count check every written list passes.

#include "FeatureKinds.h"
#include "Records.h"
#include "Snapshots.h"

#include "records/RecordBuffers_p.h"

#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using vexlotest::PatternedRecord;
using vexlotest::RecordSnapshot;

namespace {

template <typename Traits>
class RecordFields : public ::testing::Test
{
};

using vexlotest::FeatureKinds;
TYPED_TEST_SUITE(RecordFields, FeatureKinds);

char unitText[] = "the feature's unit text";

struct Lists
{
    const char* what;
    std::string name;
    std::vector<int> ids;
    std::vector<VEXLOR_PROCESSUNIT> units;
    std::vector<double> direction;
};

template <typename T>
std::vector<T> arrayOf(const T* values, std::uint32_t count)
{
    return count ? std::vector<T>(values, values + count) : std::vector<T>();
}

TYPED_TEST(RecordFields, WritesEveryFieldOfItsKindAndLeavesTheOtherBytes)
{
    using Feature = typename TypeParam::Feature;
    const Lists cases[] = {
        {"lists with values", std::string("name\0 with a NUL", 16), {211, -223},
         {vexlotest::makeUnit(600, unitText), vexlotest::makeUnit(700)}, {227.5, 229.5, 1.0}},
        // Counts of 0 beside whatever the allocator returned for no elements.
        {"empty name and lists", "", {}, {}, {}},
    };
    for (const Lists& c : cases) {
        SCOPED_TRACE(c.what);
        vexlotest::InputRecord in;
        in.record.tipGroup = 233;
        Feature feature(in.get());
        feature.setFid(239);
        feature.setType(241);
        feature.setArea(251.5);
        TypeParam::setLength(feature, 257.5);
        if constexpr (!TypeParam::isLine)
            feature.setFormLength(263.5);
        feature.setName(c.name);
        feature.setIncludedFeatureIDS(c.ids);
        feature.setProcessingUnits(c.units);
        feature.setProcessingDirection(std::deque<double>(c.direction.begin(), c.direction.end()));
        feature.setBBox({269.5});

        PatternedRecord out;
        feature.convertToVEXLOR_FEATURE(out.get());
        const VEXLOR_FEATURE& written = out.record;

        // Every pointer the class writes is new, never the pattern that was there.
        EXPECT_NE(PatternedRecord::patternPointer<char>(), written.name);
        EXPECT_NE(PatternedRecord::patternPointer<char>(), written.name2);
        EXPECT_NE(PatternedRecord::patternPointer<std::int32_t>(), written.includedFeatureIds);
        EXPECT_NE(PatternedRecord::patternPointer<VEXLOR_PROCESSUNIT>(), written.processingUnits);
        EXPECT_NE(PatternedRecord::patternPointer<double>(), written.patchDirection);
        if (TypeParam::isLine) {
            EXPECT_NE(PatternedRecord::patternPointer<double>(), written.lineDirection);
        }

        // The whole record: the pattern, with each field the class writes set as it must be.
        PatternedRecord expectedRecord;
        VEXLOR_FEATURE& expected = expectedRecord.record;
        const auto size = [](const auto& list) { return static_cast<std::uint32_t>(list.size()); };
        expected.fid = 239;
        expected.name = written.name;
        expected.name2 = written.name2;
        expected.type = static_cast<VEXLOR_FEATURE_TYPES>(241);
        expected.tipGroup = 233;
        expected.numIncludedFeatureIds = size(c.ids);
        expected.includedFeatureIds = written.includedFeatureIds;
        expected.numProcessingUnits = size(c.units);
        expected.processingUnits = written.processingUnits;
        expected.length = 257.5;
        expected.area = 251.5;
        expected.numPatchDirection = size(c.direction);
        expected.patchDirection = written.patchDirection;
        expected.numBBox = 0;
        expected.bBox = nullptr;
        if (TypeParam::isLine) {
            expected.numLineDirection = size(c.direction);
            expected.lineDirection = written.lineDirection;
            expected.formLength = 0.0;
            expected.reserved1 = 0.0;
            expected.reserved2 = 0.0;
        } else {
            expected.numLineDirection = 0;
            expected.lineDirection = nullptr;
            expected.formLength = 263.5;
        }
        EXPECT_EQ(RecordSnapshot(expected), RecordSnapshot(written));
        // The expected record's pointers are the written ones, freed once, by `out`.
        std::memset(&expected, PatternedRecord::pattern, sizeof expected);

        // What the buffers hold.
        ASSERT_NE(written.name, written.name2);
        ASSERT_NE(nullptr, written.name);
        ASSERT_NE(nullptr, written.name2);
        EXPECT_EQ(0, std::memcmp(written.name, c.name.c_str(), c.name.size() + 1));
        EXPECT_EQ(0, std::memcmp(written.name2, c.name.c_str(), c.name.size() + 1));
        EXPECT_EQ(c.ids, arrayOf(written.includedFeatureIds, written.numIncludedFeatureIds));
        EXPECT_EQ(c.direction, arrayOf(written.patchDirection, written.numPatchDirection));
        if (TypeParam::isLine) {
            EXPECT_EQ(c.direction, arrayOf(written.lineDirection, written.numLineDirection));
            if (!c.direction.empty()) {
                EXPECT_NE(written.lineDirection, written.patchDirection);
            }
        }
        std::vector<VEXLOR_PROCESSUNIT> units = arrayOf(written.processingUnits, written.numProcessingUnits);
        ASSERT_EQ(c.units.size(), units.size());
        for (std::size_t i = 0; i < units.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_NE(nullptr, units[i].text);
            EXPECT_NE(c.units[i].text, units[i].text);
            EXPECT_EQ('\0', units[i].text[0]);
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_NE(units[j].text, units[i].text);
            // Apart from the text, the feature's unit, field by field.
            units[i].text = c.units[i].text;
            EXPECT_EQ(vexlotest::unitText(c.units[i]), vexlotest::unitText(units[i]));
        }
    }
}

// The count every written list passes through: up to 2^32 - 1 elements the list's size, one
// more a std::length_error, so that no list is written with elements missing. A list of 2^32
// elements would need gigabytes, so the check is called with the sizes themselves.
TEST(RecordCount, IsTheSizeUpToTheLargest32BitCountAndLengthErrorBeyond)
{
    using VEXLOUtils::detail::recordCount;
    constexpr std::uint32_t largest = std::numeric_limits<std::uint32_t>::max();
    const std::size_t fitting[] = {0, 1, 3, largest - 1, largest};
    for (std::size_t size : fitting)
        EXPECT_EQ(size, recordCount(size)) << size;

    if constexpr (sizeof(std::size_t) > sizeof(std::uint32_t)) {
        const std::size_t tooLong[] = {std::size_t{largest} + 1, std::size_t{largest} + 2,
                                       std::size_t{largest} * 2 + 1,
                                       std::numeric_limits<std::size_t>::max()};
        for (std::size_t size : tooLong) {
            try {
                recordCount(size);
                ADD_FAILURE() << size << ": no std::length_error";
            } catch (const std::length_error& error) {
                EXPECT_STREQ("VEXLOR_FEATURE: list too long for a 32-bit count", error.what()) << size;
            }
        }
    }
}

} // namespace
