// The record's buffer rules, checked through both feature classes: how a record is written
// (allocations, ownership, all or nothing) and how one handed in is read.

#ifndef VEXLOTEST_NO_HEAP_FAULTS
#include "AllocationFaults.h"
#endif
#include "FeatureKinds.h"
#include "Records.h"

#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>

#include <gtest/gtest.h>

#include <cstring>
#include <locale>

using namespace VEXLOUtils;
using vexlotest::InputRecord;
using vexlotest::WrittenRecord;

namespace {

template <typename Traits>
class RecordRules : public ::testing::Test
{
protected:
    using Feature = typename Traits::Feature;

    static Feature fullFeature()
    {
        Feature feature;
        feature.setName(std::string("Tr\xE4" "ger\0" "x", 8));
        feature.setFid(-12);
        feature.setIncludedFeatureIDS({5, -6, 2147483647});
        feature.setProcessingDirection({0.0, -0.0, 1.0, 1e300});
        feature.addProcessingUnit(vexlotest::makeUnit(10, const_cast<char*>("host text")));
        feature.addProcessingUnit(vexlotest::makeUnit(-20));
        feature.setBBox({1.0, 2.0});
        return feature;
    }
};

using vexlotest::FeatureKinds;
TYPED_TEST_SUITE(RecordRules, FeatureKinds);

TYPED_TEST(RecordRules, WritesSeparateBuffersWithTheFeaturesContents)
{
    const auto feature = this->fullFeature();
    WrittenRecord out;
    feature.convertToVEXLOR_FEATURE(out.get());

    // The name's bytes, an embedded NUL included, and a terminator, twice over.
    const char expectedName[] = "Tr\xE4" "ger\0" "x";
    ASSERT_NE(out->name, out->name2);
    EXPECT_EQ(0, std::memcmp(out->name, expectedName, sizeof expectedName));
    EXPECT_EQ(0, std::memcmp(out->name2, expectedName, sizeof expectedName));

    ASSERT_EQ(3u, out->numIncludedFeatureIds);
    EXPECT_EQ((std::vector<std::int32_t>{5, -6, 2147483647}),
              std::vector<std::int32_t>(out->includedFeatureIds, out->includedFeatureIds + 3));

    const std::vector<double> direction{0.0, -0.0, 1.0, 1e300};
    ASSERT_EQ(4u, out->numPatchDirection);
    EXPECT_EQ(direction, std::vector<double>(out->patchDirection, out->patchDirection + 4));
    if (TypeParam::isLine) {
        ASSERT_EQ(4u, out->numLineDirection);
        EXPECT_NE(out->lineDirection, out->patchDirection);
        EXPECT_EQ(direction, std::vector<double>(out->lineDirection, out->lineDirection + 4));
    } else {
        EXPECT_EQ(0u, out->numLineDirection);
        EXPECT_EQ(nullptr, out->lineDirection);
    }

    // The bounding box travels only into features.
    EXPECT_EQ(0u, out->numBBox);
    EXPECT_EQ(nullptr, out->bBox);
}

TYPED_TEST(RecordRules, GivesEveryWrittenUnitAFreshEmptyText)
{
    const auto feature = this->fullFeature();
    const auto units = typename TestFixture::Feature(feature).getProcessingUnitVector();
    WrittenRecord out;
    feature.convertToVEXLOR_FEATURE(out.get());

    ASSERT_EQ(2u, out->numProcessingUnits);
    for (std::uint32_t i = 0; i < 2; ++i) {
        const VEXLOR_PROCESSUNIT& written = out->processingUnits[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(units[i].word0, written.word0);
        EXPECT_EQ(units[i].word1, written.word1);
        EXPECT_EQ(units[i].word2, written.word2);
        EXPECT_EQ(units[i].word4, written.word4);
        EXPECT_EQ(units[i].word5, written.word5);
        EXPECT_EQ(units[i].word6, written.word6);
        ASSERT_NE(nullptr, written.text);
        EXPECT_NE(units[i].text, written.text);
        EXPECT_EQ('\0', written.text[0]);
    }
    EXPECT_NE(out->processingUnits[0].text, out->processingUnits[1].text);
}

TYPED_TEST(RecordRules, WritesEmptyListsAsFreeableBuffersAndIgnoresOldPointers)
{
    // Old pointers that must be neither read nor freed: dereferencing any would crash.
    WrittenRecord out;
    auto* poison = reinterpret_cast<char*>(std::uintptr_t{0x10});
    out->name = out->name2 = poison;
    out->includedFeatureIds = reinterpret_cast<std::int32_t*>(poison);
    out->numIncludedFeatureIds = 99;

    typename TestFixture::Feature empty;
    empty.convertToVEXLOR_FEATURE(out.get());

    EXPECT_EQ(0u, out->numIncludedFeatureIds);
    EXPECT_EQ(0u, out->numProcessingUnits);
    EXPECT_EQ(0u, out->numPatchDirection);
    EXPECT_NE(poison, out->name);
    EXPECT_STREQ("", out->name);
    EXPECT_STREQ("", out->name2);
    // release() frees every pointer, zero-length arrays included.
}

// These two need the heap fault injector, which only the Linux builds link.
#ifndef VEXLOTEST_NO_HEAP_FAULTS
TYPED_TEST(RecordRules, NullRecordWritesNothing)
{
    const auto feature = this->fullFeature();
    const std::size_t before = vexlotest::liveHeapBytes();
    feature.convertToVEXLOR_FEATURE(nullptr);
    EXPECT_EQ(before, vexlotest::liveHeapBytes());
}

TYPED_TEST(RecordRules, FailedAllocationLeavesTheRecordUntouchedAndLeaksNothing)
{
    const auto feature = this->fullFeature();
    VEXLOR_FEATURE record;
    std::memset(&record, 0xA5, sizeof record);
    VEXLOR_FEATURE original;
    std::memcpy(&original, &record, sizeof record);

    const std::size_t points = vexlotest::forEachAllocationFailure(
        [&] { feature.convertToVEXLOR_FEATURE(&record); },
        [&](std::size_t failAt) {
            ASSERT_EQ(0, std::memcmp(&record, &original, sizeof record)) << "failing allocation " << failAt;
        });
    // Two names, ids, units, two unit texts and the direction arrays: each could fail.
    EXPECT_EQ(TypeParam::isLine ? 8u : 7u, points);
    std::printf("[ faults   ] %zu allocation failure points tried\n", points);

    WrittenRecord cleanup;
    std::memcpy(cleanup.get(), &record, sizeof record);
}
#endif

TYPED_TEST(RecordRules, ReadsNullNameAndNullArraysAsEmpty)
{
    VEXLOR_FEATURE record{};
    record.fid = 4;
    record.name = nullptr;
    // Counts with null arrays, and arrays whose count is 0: neither is followed.
    record.numIncludedFeatureIds = 3;
    record.numLineDirection = 5;
    record.numPatchDirection = 5;
    record.numBBox = 0;
    record.bBox = reinterpret_cast<double*>(std::uintptr_t{0x10});

    typename TestFixture::Feature feature(record);
    EXPECT_EQ(4, feature.getFid());
    EXPECT_EQ("", feature.name());
    EXPECT_TRUE(feature.getIncludedFeatureids().empty());
    EXPECT_TRUE(feature.processingDirection().empty());
    EXPECT_TRUE(feature.getBBox().empty());
}

TYPED_TEST(RecordRules, ReadingNeverFollowsTheFieldsItDoesNotRead)
{
    InputRecord in;
    auto* poison = reinterpret_cast<char*>(std::uintptr_t{0x10});
    in.record.name2 = poison;
    in.record.numProcessingUnits = 4;
    in.record.processingUnits = reinterpret_cast<VEXLOR_PROCESSUNIT*>(poison);
    const VEXLOR_FEATURE& record = in.get();
    // The other kind's direction array is not this class's to read.
    if (TypeParam::isLine) {
        in.record.numPatchDirection = 4;
        in.record.patchDirection = reinterpret_cast<double*>(poison);
    } else {
        in.record.numLineDirection = 4;
        in.record.lineDirection = reinterpret_cast<double*>(poison);
    }

    typename TestFixture::Feature feature(record);
    EXPECT_TRUE(feature.getProcessingUnitVector().empty());
    EXPECT_TRUE(feature.processingDirection().empty());
}

TYPED_TEST(RecordRules, ReadingAppendsToTheListsAndKeepsTheUnits)
{
    typename TestFixture::Feature feature;
    feature.setProcessingDirection({1.0, 2.0});
    feature.setIncludedFeatureIDS({5});
    feature.setBBox({-1.0});
    feature.addProcessingUnit(vexlotest::makeUnit(1));

    InputRecord in;
    TypeParam::readDirection(in) = {3.0};
    in.ids = {6, 7};
    in.bBox = {8.0, 9.0};
    feature.getValuesFromVEXLOR_FEATURE(in.get());

    EXPECT_EQ((std::deque<double>{1.0, 2.0, 3.0}), feature.processingDirection());
    EXPECT_EQ((std::vector<int>{5, 6, 7}), feature.getIncludedFeatureids());
    EXPECT_EQ((std::vector<double>{-1.0, 8.0, 9.0}), feature.getBBox());
    EXPECT_EQ(1u, feature.getProcessingUnitVector().size());
}

// A locale with a comma for the decimal point and digits grouped by threes.
struct GermanPunctuation : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TYPED_TEST(RecordRules, PrintIgnoresTheHostsGlobalLocale)
{
    typename TestFixture::Feature feature;
    feature.setArea(1234567.5);
    const std::string classic = feature.print();

    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new GermanPunctuation));
    const std::string underHostLocale = feature.print();
    std::locale::global(previous);

    EXPECT_EQ(classic, underHostLocale);
    EXPECT_NE(std::string::npos, underHostLocale.find("Area: 1.23457e+06 ,"));
}

} // namespace
