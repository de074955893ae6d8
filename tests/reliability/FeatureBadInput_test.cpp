// Records a host may hand in that the ordinary tests do not: null arrays with any count up
// to the largest, doubles that are not ordinary numbers, names of every byte value and lists
// of a million elements. Each must read and write back without a crash and without losing
// or changing a value.

#include "DoubleBits.h"
#include "FeatureKinds.h"
#include "Records.h"

#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace VEXLOUtils;
using vexlotest::InputRecord;
using vexlotest::WrittenRecord;

namespace {

using vexlotest::fromBits;

// NaN payloads and the sign of zero must survive, so doubles compare by their bits.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Serves both the deque of a direction and the vector of a box. The sizes are compared first, so
// std::equal never runs past the shorter sequence; the inner call picks the overload for two
// doubles.
template <typename Sequence>
bool sameBits(const Sequence& actual, const std::vector<double>& expected)
{
    return actual.size() == expected.size()
        && std::equal(actual.begin(), actual.end(), expected.begin(),
                      [](double a, double b) { return sameBits(a, b); });
}

// For a written array. A count of 0 skips memcmp, which may not be given a null pointer even for
// zero bytes.
bool sameBits(const double* actual, std::uint32_t count, const std::vector<double>& expected)
{
    return count == expected.size()
        && (count == 0 || std::memcmp(actual, expected.data(), count * sizeof(double)) == 0);
}

template <typename Traits>
class FeatureBadInput : public ::testing::Test
{
};

using vexlotest::FeatureKinds;
TYPED_TEST_SUITE(FeatureBadInput, FeatureKinds);

// The pointer decides, not the count: a reader that trusted a count of 4294967295 beside a null
// array would try to read or reserve that many elements.
TYPED_TEST(FeatureBadInput, NullArraysReadAsNoValuesWhateverTheirCount)
{
    using Feature = typename TypeParam::Feature;
    const std::uint32_t largest = std::numeric_limits<std::uint32_t>::max();
    struct Case
    {
        const char* field;
        std::uint32_t count;
        // Changes only the record it is given, so the vectors in the InputRecord still hold the
        // values to expect.
        std::function<void(VEXLOR_FEATURE&, std::uint32_t)> nullWithCount;
    };
    // The direction rows go through TypeParam, so each kind loses the array that its own class
    // reads.
    const Case cases[] = {
        {"includedFeatureIds", 1, [](VEXLOR_FEATURE& r, std::uint32_t n) { r.numIncludedFeatureIds = n; r.includedFeatureIds = nullptr; }},
        {"includedFeatureIds", largest, [](VEXLOR_FEATURE& r, std::uint32_t n) { r.numIncludedFeatureIds = n; r.includedFeatureIds = nullptr; }},
        {"direction", 3, [](VEXLOR_FEATURE& r, std::uint32_t n) { TypeParam::readCount(r) = n; TypeParam::readArray(r) = nullptr; }},
        {"direction", largest, [](VEXLOR_FEATURE& r, std::uint32_t n) { TypeParam::readCount(r) = n; TypeParam::readArray(r) = nullptr; }},
        {"bBox", 1, [](VEXLOR_FEATURE& r, std::uint32_t n) { r.numBBox = n; r.bBox = nullptr; }},
        {"bBox", largest, [](VEXLOR_FEATURE& r, std::uint32_t n) { r.numBBox = n; r.bBox = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " null with count " + std::to_string(c.count));
        // The other lists are real, so one null array must not cost the others their values.
        InputRecord in;
        in.ids = {1, 2};
        TypeParam::readDirection(in) = {0.0, 0.0, 1.0};
        in.bBox = {5.0};
        // A copy, in which one array is then set to null while the others still point into the
        // vectors of in.
        VEXLOR_FEATURE record = in.get();
        c.nullWithCount(record, c.count);

        Feature feature(record);
        // Taken from the record itself, so one set of checks serves every row: the nulled list
        // must be empty and the other two complete.
        const bool idsNull = record.includedFeatureIds == nullptr;
        const bool directionNull = TypeParam::readArray(record) == nullptr;
        const bool bBoxNull = record.bBox == nullptr;
        EXPECT_EQ(idsNull ? std::vector<int>{} : in.ids, feature.getIncludedFeatureids());
        const std::deque<double> direction = feature.processingDirection();
        EXPECT_EQ(directionNull ? std::vector<double>{} : TypeParam::readDirection(in),
                  std::vector<double>(direction.begin(), direction.end()));
        EXPECT_EQ(bBoxNull ? std::vector<double>{} : in.bBox, feature.getBBox());
        if constexpr (TypeParam::isLine) {
            // The direction's third value is 1, so the flag is set unless the direction was
            // nulled.
            EXPECT_EQ(!directionNull, feature.cutableFromZ());
        }

        // Appending to a feature that holds values keeps them.
        feature.getValuesFromVEXLOR_FEATURE(record);
        // The second read adds the same two ids again, 2 + 2 = 4; a null array adds nothing.
        EXPECT_EQ(idsNull ? 0u : 4u, feature.getIncludedFeatureids().size());
    }
}

// Values must be copied without arithmetic on the way: an operation on a signalling NaN would turn
// it into a quiet one, and its bits would no longer match.
TYPED_TEST(FeatureBadInput, SpecialDoublesTravelUnchanged)
{
    using Feature = typename TypeParam::Feature;
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* what;
        double value;
    };
    const Case cases[] = {
        {"quiet NaN", std::numeric_limits<double>::quiet_NaN()},
        {"negative NaN with payload", fromBits(0xFFF8DEADBEEF0001u)},
        {"signalling NaN", fromBits(0x7FF0000000000001u)},
        {"+infinity", inf},
        {"-infinity", -inf},
        {"negative zero", -0.0},
        {"smallest subnormal", std::numeric_limits<double>::denorm_min()},
        {"largest", std::numeric_limits<double>::max()},
        {"lowest", std::numeric_limits<double>::lowest()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputRecord in;
        in.record.length = c.value;
        in.record.area = c.value;
        // Set for both kinds, but checked only for a patch, since a line does not carry it.
        in.record.formLength = c.value;
        // The special value also stands third, where a line reads its cutable-from-Z flag.
        const std::vector<double> direction{c.value, -c.value, c.value};
        TypeParam::readDirection(in) = direction;
        in.bBox = {c.value, c.value};

        Feature feature(in.get());
        EXPECT_TRUE(sameBits(TypeParam::length(feature), c.value));
        EXPECT_TRUE(sameBits(feature.area(), c.value));
        EXPECT_TRUE(sameBits(feature.processingDirection(), direction));
        EXPECT_TRUE(sameBits(feature.getBBox(), in.bBox));
        if constexpr (TypeParam::isLine) {
            // Only a third value of 1 sets the flag, and none of the cases is 1, NaN and infinity
            // included.
            EXPECT_FALSE(feature.cutableFromZ());
        } else {
            EXPECT_TRUE(sameBits(feature.formLength(), c.value));
        }
        // The text for such values is left open; printing them must just yield something.
        EXPECT_FALSE(feature.print().empty());

        WrittenRecord out;
        feature.convertToVEXLOR_FEATURE(out.get());
        EXPECT_TRUE(sameBits(out->length, c.value));
        EXPECT_TRUE(sameBits(out->area, c.value));
        // Both kinds write their direction here; a line writes it a second time as its line
        // direction, checked below.
        EXPECT_TRUE(sameBits(out->patchDirection, out->numPatchDirection, direction));
        if constexpr (TypeParam::isLine) {
            EXPECT_TRUE(sameBits(out->lineDirection, out->numLineDirection, direction));
        } else {
            EXPECT_TRUE(sameBits(out->formLength, c.value));
        }
    }
}

TYPED_TEST(FeatureBadInput, ExtremeIntegersAndNamesRoundTrip)
{
    using Feature = typename TypeParam::Feature;
    std::string everyByte;
    // Starts at 1 because a NUL would end the C string early, which leaves 255 distinct bytes.
    for (int byte = 1; byte < 256; ++byte)
        everyByte.push_back(static_cast<char>(byte));
    const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    const std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    struct Case
    {
        const char* what;
        std::int32_t value;
        std::string name;
    };
    const Case cases[] = {
        {"lowest, every non-NUL byte", lowest, everyByte},
        {"highest, bytes above 127", highest, "\x80\xFF\xB2\xB3\xB9"},
        {"-1, a million bytes", -1, std::string(1000000, 'n')},
        {"0, empty name", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputRecord in;
        in.name = c.name;
        in.record.fid = c.value;
        // The enumeration has a 32-bit underlying type, so the cast can hold every value in the
        // table, named or not.
        in.record.type = static_cast<VEXLOR_FEATURE_TYPES>(c.value);
        in.record.tipGroup = c.value;
        // The complement adds the opposite extreme: the lowest value pairs with the highest, and 0
        // with -1.
        in.ids = {c.value, ~c.value};

        Feature feature(in.get());
        WrittenRecord out;
        feature.convertToVEXLOR_FEATURE(out.get());
        EXPECT_EQ(c.value, out->fid);
        EXPECT_EQ(c.value, out->type);
        EXPECT_EQ(c.value, out->tipGroup);
        // Fatal, because the next two checks index the array.
        ASSERT_EQ(2u, out->numIncludedFeatureIds);
        EXPECT_EQ(c.value, out->includedFeatureIds[0]);
        EXPECT_EQ(~c.value, out->includedFeatureIds[1]);
        ASSERT_EQ(c.name.size(), std::strlen(out->name));
        // A bare true or false keeps a failure from printing two strings of a million bytes.
        EXPECT_TRUE(c.name == out->name);
        EXPECT_TRUE(c.name == out->name2);
    }
}

TYPED_TEST(FeatureBadInput, MillionElementListsRoundTrip)
{
    using Feature = typename TypeParam::Feature;
    const std::uint32_t count = 1000000;
    InputRecord in;
    in.ids.resize(count);
    TypeParam::readDirection(in).resize(count);
    in.bBox.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // The unsigned product wraps modulo 2^32 and the multiplier is odd, so all the ids differ
        // and a lost or swapped element shows. For i = 1 the cast gives -1640531535.
        in.ids[i] = static_cast<std::int32_t>(i * 2654435761u);
        // Steps of 0.25 from -100000 to 149999.75 are exact in a double, so each element has its
        // own value.
        TypeParam::readDirection(in)[i] = i * 0.25 - 1e5;
        // Converted before the minus sign; negating the unsigned i would turn 1 into 4294967295.
        in.bBox[i] = -static_cast<double>(i);
    }

    Feature feature(in.get());
    EXPECT_EQ(in.bBox, feature.getBBox());
    WrittenRecord out;
    feature.convertToVEXLOR_FEATURE(out.get());
    // Fatal, since memcmp below reads count elements from the written array.
    ASSERT_EQ(count, out->numIncludedFeatureIds);
    EXPECT_EQ(0, std::memcmp(out->includedFeatureIds, in.ids.data(), count * sizeof(std::int32_t)));
    EXPECT_TRUE(sameBits(out->patchDirection, out->numPatchDirection, TypeParam::readDirection(in)));
    if constexpr (TypeParam::isLine) {
        EXPECT_TRUE(sameBits(out->lineDirection, out->numLineDirection, TypeParam::readDirection(in)));
    }

    // Reads the written record into a second feature, which closes the circle for ids and
    // direction. The box does not come back, because a written record carries none.
    Feature back(out.record);
    EXPECT_EQ(in.ids, back.getIncludedFeatureids());
    EXPECT_TRUE(sameBits(back.processingDirection(), TypeParam::readDirection(in)));
    EXPECT_TRUE(back.getBBox().empty());
}

} // namespace
