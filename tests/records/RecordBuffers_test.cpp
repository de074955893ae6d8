// The record's buffer rules, checked through both feature classes: how a record is written
// (allocations, ownership, all or nothing) and how one handed in is read.

#ifndef VEXLOTEST_NO_HEAP_FAULTS
#include "AllocationFaults.h"
#endif
#include "FeatureKinds.h"
#include "Records.h"
#include "Snapshots.h"

#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <locale>
#include <string>
#include <vector>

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
    const vexlotest::HeapUse before = vexlotest::heapUse();
    feature.convertToVEXLOR_FEATURE(nullptr);
    EXPECT_EQ(before.text(), vexlotest::heapUse().text());
}

// Every allocation in turn fails, and each failure is a std::bad_alloc that leaves the
// record untouched and leaks nothing: for full lists and for lists of one element each
// (where a null from the allocator must not pass for an empty list), whatever zero-size
// requests give.
TYPED_TEST(RecordRules, FailedAllocationLeavesTheRecordUntouchedAndLeaksNothing)
{
    using Feature = typename TestFixture::Feature;
    Feature oneElement;
    oneElement.setName("n");
    oneElement.setIncludedFeatureIDS({-7});
    oneElement.addProcessingUnit(vexlotest::makeUnit(30));
    oneElement.setProcessingDirection({0.5});

    struct Case
    {
        const char* what;
        Feature feature;
        std::size_t points;
    };
    // Two names, ids, units, a text per unit and the direction arrays: each could fail.
    const Case cases[] = {
        {"full lists", this->fullFeature(), TypeParam::isLine ? 8u : 7u},
        {"one-element lists", oneElement, TypeParam::isLine ? 7u : 6u},
    };
    for (const Case& c : cases) {
        for (const vexlotest::ZeroSize zeroSize : {vexlotest::ZeroSize::Allocated, vexlotest::ZeroSize::Null}) {
            const std::string what = std::string(c.what)
                + (zeroSize == vexlotest::ZeroSize::Null ? ", zero-size null" : ", zero-size allocated");
            VEXLOR_FEATURE record;
            std::memset(&record, 0xA5, sizeof record);
            VEXLOR_FEATURE original;
            std::memcpy(&original, &record, sizeof record);

            const std::size_t points = vexlotest::forEachAllocationFailure(
                [&] { c.feature.convertToVEXLOR_FEATURE(&record); },
                [&](std::size_t failAt) {
                    ASSERT_EQ(0, std::memcmp(&record, &original, sizeof record))
                        << what << ", failing allocation " << failAt;
                },
                zeroSize);
            EXPECT_EQ(c.points, points) << what;
            std::printf("[ faults   ] %zu allocation failure points tried (%s)\n", points, what.c_str());

            WrittenRecord written;
            std::memcpy(written.get(), &record, sizeof record);
            Feature copy(c.feature);
            EXPECT_EQ(copy.getIncludedFeatureids().size(), written->numIncludedFeatureIds) << what;
            EXPECT_EQ(copy.getProcessingUnitVector().size(), written->numProcessingUnits) << what;
            EXPECT_EQ(copy.processingDirection().size(), written->numPatchDirection) << what;
        }
    }
}

// Where the C library gives null for a zero-size request, as it may, a record written from
// empty lists is still written: the counts 0, the arrays null, the names empty texts.
TYPED_TEST(RecordRules, WritesEmptyListsWhereZeroSizeAllocationsGiveNull)
{
    typename TestFixture::Feature empty;
    empty.setName("");
    vexlotest::PatternedRecord out;
    {
        vexlotest::AllocationFaults zeroSizeNull(0, vexlotest::ZeroSize::Null);
        ASSERT_NO_THROW(empty.convertToVEXLOR_FEATURE(out.get()));
    }
    ASSERT_NE(nullptr, out->name);
    ASSERT_NE(nullptr, out->name2);
    EXPECT_NE(out->name, out->name2);
    EXPECT_STREQ("", out->name);
    EXPECT_STREQ("", out->name2);
    EXPECT_EQ(0u, out->numIncludedFeatureIds);
    EXPECT_EQ(nullptr, out->includedFeatureIds);
    EXPECT_EQ(0u, out->numProcessingUnits);
    EXPECT_EQ(nullptr, out->processingUnits);
    EXPECT_EQ(0u, out->numLineDirection);
    EXPECT_EQ(nullptr, out->lineDirection);
    EXPECT_EQ(0u, out->numPatchDirection);
    EXPECT_EQ(nullptr, out->patchDirection);
    EXPECT_EQ(0u, out->numBBox);
    EXPECT_EQ(nullptr, out->bBox);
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

// A list to hold before a read: `size` values from `first` on, in a vector with `spare`
// elements of room beyond them.
template <typename T>
std::vector<T> heldList(std::size_t size, std::size_t spare, T first)
{
    std::vector<T> list;
    list.reserve(size + spare);
    for (std::size_t i = 0; i < size; ++i)
        list.push_back(first + static_cast<T>(i));
    return list;
}

template <typename T>
std::vector<T> concatenated(std::vector<T> front, const std::vector<T>& back)
{
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

// A read appends the record's values in order to each list, whether the list has room for
// them (an insert in place) or not (a new vector): held lists empty and not, exact and with
// room to spare (short of what the record needs, just enough, more), records empty and not.
// The setters take the vectors by value, so the reserved room reaches the feature. A deque
// has no capacity; its held sizes end inside a block and on a block's end.
TYPED_TEST(RecordRules, ReadingAppendsInOrderWhateverRoomTheListsHave)
{
    struct Case { std::size_t held; std::size_t spare; std::size_t read; };
    const Case cases[] = {
        {0, 0, 0}, {0, 0, 2}, {0, 3, 0}, {0, 3, 2},
        {3, 0, 0}, {3, 0, 2}, {3, 1, 2}, {3, 2, 2}, {3, 8, 2}, {3, 8, 0},
        {64, 0, 3}, {63, 1, 1},
    };
    for (const Case& c : cases) {
        const std::string what = "held " + std::to_string(c.held) + " with room for "
            + std::to_string(c.spare) + " more, reading " + std::to_string(c.read);
        const std::vector<int> heldIds = heldList<int>(c.held, c.spare, 1000);
        const std::vector<double> heldBBox = heldList<double>(c.held, c.spare, 2000.5);
        const std::vector<double> heldDirection = heldList<double>(c.held, 0, 3000.25);

        typename TestFixture::Feature feature;
        feature.setName("held name");
        feature.setIncludedFeatureIDS(heldList<int>(c.held, c.spare, 1000));
        feature.setBBox(heldList<double>(c.held, c.spare, 2000.5));
        feature.setProcessingDirection(std::deque<double>(heldDirection.begin(), heldDirection.end()));

        InputRecord in;
        in.name = "read name";
        in.ids = heldList<std::int32_t>(c.read, 0, -50);
        in.bBox = heldList<double>(c.read, 0, -60.5);
        TypeParam::readDirection(in) = heldList<double>(c.read, 0, -70.25);
        const std::vector<double> readDirection = TypeParam::readDirection(in);
        feature.getValuesFromVEXLOR_FEATURE(in.get());

        EXPECT_EQ("read name", feature.name()) << what;
        EXPECT_EQ(concatenated(heldIds, std::vector<int>(in.ids.begin(), in.ids.end())),
                  feature.getIncludedFeatureids()) << what;
        EXPECT_EQ(concatenated(heldBBox, in.bBox), feature.getBBox()) << what;
        EXPECT_EQ(concatenated(heldDirection, readDirection), vexlotest::asVector(feature.processingDirection()))
            << what;
    }
}

// A read into a feature that holds one kind of list (or none), its name empty, short or
// beyond a short-string buffer: the whole feature afterwards is the one before with the
// record's name and scalars, and each list the held values followed by the record's. A
// feature just built may take the record's lists as they are, but one holding any list
// must keep it, whatever its name.
TYPED_TEST(RecordRules, ReadingIntoAFeatureHoldingAnyListAppendsWhateverItsName)
{
    using Feature = typename TestFixture::Feature;
    struct Held { const char* what; void (*hold)(Feature&); };
    const Held helds[] = {
        {"no list", [](Feature&) {}},
        {"ids", [](Feature& f) { f.setIncludedFeatureIDS({-301, 302}); }},
        {"a bounding box", [](Feature& f) { f.setBBox({303.5}); }},
        {"a direction", [](Feature& f) { f.setProcessingDirection({304.5, 305.5}); }},
        {"a unit", [](Feature& f) { f.addProcessingUnit(vexlotest::makeUnit(306)); }},
        {"every list", [](Feature& f) {
             f.setIncludedFeatureIDS({-307});
             f.setBBox({308.5, 309.5, 310.5});
             f.setProcessingDirection({311.5});
             f.addProcessingUnit(vexlotest::makeUnit(312));
         }},
    };
    const std::string names[] = {"", "held", "a held name well beyond any short-string buffer"};
    const std::string recordNames[] = {"", "read name"};
    for (const Held& held : helds) {
        for (const std::string& name : names) {
            for (const std::string& recordName : recordNames) {
                for (bool recordLists : {false, true}) {
                    const std::string what = std::string("holding ") + held.what + ", name \"" + name
                        + "\", record name \"" + recordName + "\"" + (recordLists ? ", record lists" : "");
                    Feature feature;
                    feature.setName(name);
                    held.hold(feature);
                    auto expected = vexlotest::snapshot(feature);

                    InputRecord in;
                    in.name = recordName;
                    in.record.fid = -401;
                    in.record.type = static_cast<VEXLOR_FEATURE_TYPES>(402);
                    in.record.tipGroup = 403;
                    in.record.area = 404.5;
                    in.record.length = 405.5;
                    in.record.formLength = 406.5;
                    if (recordLists) {
                        in.ids = {407, -408, 409};
                        in.bBox = {410.5, 411.5};
                        TypeParam::readDirection(in) = {412.5, 413.5, 1.0};
                    }
                    const std::vector<double> direction = TypeParam::readDirection(in);
#ifndef VEXLOTEST_NO_HEAP_FAULTS
                    // All or nothing: where memory runs out part way, the feature is as before.
                    const auto before = vexlotest::snapshot(feature);
                    vexlotest::forEachAllocationFailure([&] { feature.getValuesFromVEXLOR_FEATURE(in.get()); },
                                                        [&](std::size_t failAt) {
                                                            EXPECT_EQ(before, vexlotest::snapshot(feature))
                                                                << what << ", allocation " << failAt << " failed";
                                                        });
#else
                    feature.getValuesFromVEXLOR_FEATURE(in.get());
#endif

                    expected.name = recordName;
                    expected.fid = -401;
                    expected.type = 402;
                    expected.tipGroup = 403;
                    expected.area = 404.5;
                    if constexpr (TypeParam::isLine) {
                        expected.length = 405.5;
                        expected.cutableFromZ = recordLists;
                    } else {
                        expected.cutLength = 405.5;
                        expected.formLength = 406.5;
                        expected.includedTrimCurves.insert(expected.includedTrimCurves.end(), in.ids.begin(),
                                                           in.ids.end());
                    }
                    expected.includedFeatureIds.insert(expected.includedFeatureIds.end(), in.ids.begin(),
                                                       in.ids.end());
                    expected.bBox.insert(expected.bBox.end(), in.bBox.begin(), in.bBox.end());
                    expected.processingDirection.insert(expected.processingDirection.end(), direction.begin(),
                                                        direction.end());
                    EXPECT_EQ(expected, vexlotest::snapshot(feature)) << what;
                }
            }
        }
    }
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
