// The record shared with C: the same header compiled as C (RecordFromC.c) lays it out as C++
// does, a record filled by C code reads back through both feature classes, and a record the
// library writes is read field by field by C code.

#include "RecordFromC.h"
#include "Records.h"

#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <type_traits>
#include <vector>

using VEXLOUtils::LINEFEATURE;
using VEXLOUtils::PATCHFEATURE;
using vexlotest::WrittenRecord;

namespace {

// Each side computes its offsets with its own compiler from the same header, and the two lists are
// compared entry by entry, so a difference in packing, alignment or type width fails with the name
// of the field it moved.
TEST(RecordFromC, CLaysOutTheRecordAsCppDoes)
{
    VexloCLayout c;
    // Non-zero bytes make an entry the C side does not store stand out; a leftover 0 would pass
    // for the offset of a field at the start.
    std::memset(&c, 0xA5, sizeof c);
    vexloc_layout(&c);

    EXPECT_EQ(sizeof(VEXLOR_FEATURE), c.recordSize);
    EXPECT_EQ(alignof(VEXLOR_FEATURE), c.recordAlign);
    EXPECT_EQ(sizeof(VEXLOR_PROCESSUNIT), c.unitSize);
    EXPECT_EQ(alignof(VEXLOR_PROCESSUNIT), c.unitAlign);
    EXPECT_EQ(sizeof(VEXLOR_FEATURE_TYPES), c.typeSize);

    // The name serves only the failure message; the comparison goes by position.
    struct Field { const char* name; std::size_t offset; };
    // Must stay in the order of the stores in vexloc_layout, or correct offsets are compared with
    // the wrong fields.
    const Field record[] = {
        {"fid", offsetof(VEXLOR_FEATURE, fid)},
        {"name", offsetof(VEXLOR_FEATURE, name)},
        {"name2", offsetof(VEXLOR_FEATURE, name2)},
        {"type", offsetof(VEXLOR_FEATURE, type)},
        {"tipGroup", offsetof(VEXLOR_FEATURE, tipGroup)},
        {"numIncludedFeatureIds", offsetof(VEXLOR_FEATURE, numIncludedFeatureIds)},
        {"includedFeatureIds", offsetof(VEXLOR_FEATURE, includedFeatureIds)},
        {"numProcessingUnits", offsetof(VEXLOR_FEATURE, numProcessingUnits)},
        {"processingUnits", offsetof(VEXLOR_FEATURE, processingUnits)},
        {"length", offsetof(VEXLOR_FEATURE, length)},
        {"numLineDirection", offsetof(VEXLOR_FEATURE, numLineDirection)},
        {"lineDirection", offsetof(VEXLOR_FEATURE, lineDirection)},
        {"area", offsetof(VEXLOR_FEATURE, area)},
        {"formLength", offsetof(VEXLOR_FEATURE, formLength)},
        {"numPatchDirection", offsetof(VEXLOR_FEATURE, numPatchDirection)},
        {"patchDirection", offsetof(VEXLOR_FEATURE, patchDirection)},
        {"reserved1", offsetof(VEXLOR_FEATURE, reserved1)},
        {"reserved2", offsetof(VEXLOR_FEATURE, reserved2)},
        {"numBBox", offsetof(VEXLOR_FEATURE, numBBox)},
        {"bBox", offsetof(VEXLOR_FEATURE, bBox)},
    };
    // The loop below indexes the C array by the length of this table, so the lengths must agree
    // (20 here) before any entry is compared.
    static_assert(sizeof record / sizeof record[0] == sizeof c.record / sizeof c.record[0], "every field");
    for (std::size_t i = 0; i < sizeof record / sizeof record[0]; ++i)
        EXPECT_EQ(record[i].offset, c.record[i]) << "VEXLOR_FEATURE::" << record[i].name;

    const Field unit[] = {
        {"word0", offsetof(VEXLOR_PROCESSUNIT, word0)},
        {"word1", offsetof(VEXLOR_PROCESSUNIT, word1)},
        {"word2", offsetof(VEXLOR_PROCESSUNIT, word2)},
        {"text", offsetof(VEXLOR_PROCESSUNIT, text)},
        {"word4", offsetof(VEXLOR_PROCESSUNIT, word4)},
        {"word5", offsetof(VEXLOR_PROCESSUNIT, word5)},
        {"word6", offsetof(VEXLOR_PROCESSUNIT, word6)},
    };
    // The same guard for the unit's 7 entries.
    static_assert(sizeof unit / sizeof unit[0] == sizeof c.unit / sizeof c.unit[0], "every field");
    for (std::size_t i = 0; i < sizeof unit / sizeof unit[0]; ++i)
        EXPECT_EQ(unit[i].offset, c.unit[i]) << "VEXLOR_PROCESSUNIT::" << unit[i].name;
}

// The named constants are the same values in both languages, and C++ keeps the enumeration
// distinct from int, so that the two setType overloads stay apart.
TEST(RecordFromC, FeatureTypeConstantsAndOverloads)
{
    static_assert(VEXLOR_FEATURE_TYPE_PATCH == 1 && VEXLOR_FEATURE_TYPE_LINE == 7, "host's values");
    static_assert(!std::is_same<VEXLOR_FEATURE_TYPES, int>::value, "an enumeration in C++");
    static_assert(std::is_same<std::underlying_type<VEXLOR_FEATURE_TYPES>::type, std::int32_t>::value,
                  "32-bit underlying type");
    // The declared pointer type picks the overload, so these two lines compile only while setType
    // exists with exactly each of these parameter types.
    void (LINEFEATURE::*byType)(VEXLOR_FEATURE_TYPES) = &LINEFEATURE::setType;
    void (LINEFEATURE::*byInt)(int) = &LINEFEATURE::setType;
    LINEFEATURE line;
    (line.*byInt)(-3);
    // A value that is no named constant is kept as it is.
    EXPECT_EQ(-3, line.type());
    (line.*byType)(VEXLOR_FEATURE_TYPE_PATCH);
    // A line also keeps the patch constant: the type is plain data and is not tied to the class.
    EXPECT_EQ(VEXLOR_FEATURE_TYPE_PATCH, line.type());
}

// Every field vexloc_fill writes at a C offset, starting from non-zero bytes.
VEXLOR_FEATURE recordFilledInC()
{
    VEXLOR_FEATURE record;
    // A field that vexloc_fill left out would read as 0x5A5A5A5A or a similarly odd value, not as
    // a plausible 0.
    std::memset(&record, 0x5A, sizeof record);
    vexloc_fill(&record);
    // Returned by value, but the pointers in the copy still lead to the static arrays of the C
    // file, so they outlive this function and the caller has nothing to free.
    return record;
}

// The macros expand to braced lists, so the same text initialises these vectors and the C arrays,
// and the expected values cannot drift from what C fills in.
const std::vector<int> cIds VEXLOC_IDS;
const std::vector<double> cLineDirection VEXLOC_LINE_DIRECTION;
const std::vector<double> cPatchDirection VEXLOC_PATCH_DIRECTION;
const std::vector<double> cBBox VEXLOC_BBOX;

// A line takes its direction from lineDirection, its four values differing from the two in
// patchDirection, so a read from the wrong array would show.
TEST(RecordFromC, ARecordFilledInCReadsBackThroughLINEFEATURE)
{
    const VEXLOR_FEATURE record = recordFilledInC();
    // Both ways in: the constructor, and reading into an initialised feature.
    LINEFEATURE constructed(record);
    // Reading appends to the lists a feature already holds, so this one starts out empty to end up
    // equal to the constructed one.
    LINEFEATURE read;
    read.getValuesFromVEXLOR_FEATURE(record);
    for (LINEFEATURE* line : {&constructed, &read}) {
        SCOPED_TRACE(line == &constructed ? "constructed" : "read");
        EXPECT_EQ(VEXLOC_FID, line->getFid());
        // The record's second name holds other text, so this also shows that the name comes from
        // the first.
        EXPECT_EQ(VEXLOC_NAME, line->name());
        EXPECT_EQ(VEXLOC_TYPE, line->type());
        EXPECT_EQ(VEXLOC_TIP_GROUP, line->getTipGroup());
        EXPECT_EQ(cIds, line->getIncludedFeatureids());
        // The record carries 3 units, yet a feature read from it holds none.
        EXPECT_TRUE(line->getProcessingUnitVector().empty());
        EXPECT_EQ(VEXLOC_LENGTH, line->length());
        EXPECT_EQ(std::deque<double>(cLineDirection.begin(), cLineDirection.end()),
                  line->processingDirection());
        EXPECT_TRUE(line->cutableFromZ()); // the direction's third value is 1
        EXPECT_EQ(VEXLOC_AREA, line->area());
        EXPECT_EQ(cBBox, line->getBBox());
    }
}

// The same record seen as a patch: the direction now comes from patchDirection, the record's
// length is read as the cut length, and the form length is kept too.
TEST(RecordFromC, ARecordFilledInCReadsBackThroughPATCHFEATURE)
{
    const VEXLOR_FEATURE record = recordFilledInC();
    PATCHFEATURE constructed(record);
    PATCHFEATURE read;
    read.getValuesFromVEXLOR_FEATURE(record);
    for (PATCHFEATURE* patch : {&constructed, &read}) {
        SCOPED_TRACE(patch == &constructed ? "constructed" : "read");
        EXPECT_EQ(VEXLOC_FID, patch->getFid());
        EXPECT_EQ(VEXLOC_NAME, patch->name());
        EXPECT_EQ(VEXLOC_TYPE, patch->type());
        EXPECT_EQ(VEXLOC_TIP_GROUP, patch->getTipGroup());
        EXPECT_EQ(cIds, patch->getIncludedFeatureids());
        // As with a line, the record's 3 units are not taken over.
        EXPECT_TRUE(patch->getProcessingUnitVector().empty());
        EXPECT_EQ(VEXLOC_LENGTH, patch->cutLength());
        EXPECT_EQ(VEXLOC_FORM_LENGTH, patch->formLength());
        EXPECT_EQ(std::deque<double>(cPatchDirection.begin(), cPatchDirection.end()),
                  patch->processingDirection());
        EXPECT_EQ(VEXLOC_AREA, patch->area());
        EXPECT_EQ(cBBox, patch->getBBox());
    }
}

// What the C side reads of a written record, compared whole against what the feature holds.
struct Expected
{
    // The tests fill this struct by position, so the order of the members must match their braced
    // lists.
    std::int32_t fid;
    // Expected in both name fields of the written record.
    std::string name;
    std::int32_t type;
    std::int32_t tipGroup;
    std::vector<std::int32_t> ids;
    std::vector<VEXLOR_PROCESSUNIT> units;
    double length;
    std::vector<double> lineDirection; // empty: count 0 and a null pointer
    double area;
    double formLength;
    std::vector<double> patchDirection;
    // Either the 0 a line writes or the bytes a patch leaves alone, so the two reserves are
    // compared by their bytes.
    double reserved1;
    double reserved2;
};

// Cuts the count to the 8 elements that were copied out, so a wrong, larger count cannot run past
// the array. With a count of 10 it returns 8 elements.
template <typename T>
std::vector<T> head(const T* values, std::uint32_t count)
{
    return std::vector<T>(values, values + (count < VEXLOC_CAPACITY ? count : VEXLOC_CAPACITY));
}

std::uint32_t count(std::size_t n) { return static_cast<std::uint32_t>(n); }

// Returns void because the ASSERT macros return from the function they stand in. A failed one ends
// only this helper, not the test that called it.
void expectReadInC(const Expected& expected, const VexloCRead& c)
{
    EXPECT_EQ(expected.fid, c.fid);
    ASSERT_NE(nullptr, c.name);
    ASSERT_NE(nullptr, c.name2);
    // The two names have equal content but must be separate buffers.
    EXPECT_NE(c.name, c.name2);
    // The copies hold at most 31 bytes, so expected names have to be shorter than 32 to compare
    // equal.
    EXPECT_EQ(expected.name, c.nameBytes);
    EXPECT_EQ(expected.name, c.name2Bytes);
    EXPECT_EQ(expected.type, c.type);
    EXPECT_EQ(expected.tipGroup, c.tipGroup);
    EXPECT_EQ(count(expected.ids.size()), c.numIncludedFeatureIds);
    EXPECT_NE(nullptr, c.includedFeatureIds);
    EXPECT_EQ(expected.ids, head(c.ids, c.numIncludedFeatureIds));
    // Fatal, because the loop below indexes the copied units by the expected size, which must
    // itself stay within VEXLOC_CAPACITY.
    ASSERT_EQ(count(expected.units.size()), c.numProcessingUnits);
    EXPECT_NE(nullptr, c.processingUnits);
    for (std::size_t i = 0; i < expected.units.size(); ++i) {
        SCOPED_TRACE(i);
        const VEXLOR_PROCESSUNIT& unit = expected.units[i];
        // The extra parentheses keep the commas in the braces from being taken as separate macro
        // arguments.
        EXPECT_EQ((std::vector<std::int32_t>{unit.word0, unit.word1, unit.word2, unit.word4, unit.word5,
                                             unit.word6}),
                  std::vector<std::int32_t>(c.units[i].words, c.units[i].words + 6));
        ASSERT_NE(nullptr, c.units[i].text);
        // A unit's text is not carried over: the written pointer differs from the feature's and
        // leads to an empty string.
        EXPECT_NE(unit.text, c.units[i].text);
        EXPECT_EQ('\0', c.units[i].text0);
    }
    EXPECT_EQ(expected.length, c.length);
    EXPECT_EQ(count(expected.lineDirection.size()), c.numLineDirection);
    // No direction means a null pointer; otherwise the line and patch directions hold their values
    // in two separate arrays.
    if (expected.lineDirection.empty())
        EXPECT_EQ(nullptr, c.lineDirection);
    else
        EXPECT_NE(c.patchDirection, c.lineDirection);
    EXPECT_EQ(expected.lineDirection, head(c.lineValues, c.numLineDirection));
    EXPECT_EQ(expected.area, c.area);
    EXPECT_EQ(expected.formLength, c.formLength);
    EXPECT_EQ(count(expected.patchDirection.size()), c.numPatchDirection);
    EXPECT_NE(nullptr, c.patchDirection);
    EXPECT_EQ(expected.patchDirection, head(c.patchValues, c.numPatchDirection));
    // Comparing bytes is stricter than ==, which would take -0.0 for 0.0.
    EXPECT_EQ(0, std::memcmp(&expected.reserved1, &c.reserved1, sizeof(double))) << c.reserved1;
    EXPECT_EQ(0, std::memcmp(&expected.reserved2, &c.reserved2, sizeof(double))) << c.reserved2;
    EXPECT_EQ(0u, c.numBBox);
    EXPECT_EQ(nullptr, c.bBox);
}

// The bytes a record starts from before it is written, so that every field the writer
// leaves out shows, and every 0 or null it writes does.
constexpr unsigned char kBefore = 0xA5;

// Builds the double that eight untouched kBefore bytes make, the value to expect in a field the
// writer skips.
double untouchedDouble()
{
    double value;
    std::memset(&value, kBefore, sizeof value);
    return value;
}

// The first unit has a text of its own, so a writer that passed the feature's text on would be
// noticed.
const std::vector<VEXLOR_PROCESSUNIT> kUnits = {vexlotest::makeUnit(-900, const_cast<char*>("mine")),
                                                vexlotest::makeUnit(2000000000)};

TEST(RecordFromC, ARecordWrittenByLINEFEATUREIsReadFieldByFieldInC)
{
    LINEFEATURE line(recordFilledInC()); // the tip group has no setter
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the b
    // and e of "ber" would join \xBC.
    line.setName("L-\xC3\xBC" "ber 12");
    line.setType(-77);
    line.setLength(8.25);
    line.setFid(-3141);
    line.setArea(-19.5);
    line.setIncludedFeatureIDS({41, -42, 43});
    line.setProcessingUnits(kUnits);
    line.setProcessingDirection({0.125, 1.0, -2.0e10});
    line.setBBox({99.0}); // a box travels only into a feature

    WrittenRecord out;
    // The fill has to come before the conversion, or it would wipe out the written fields and the
    // pointers to their buffers.
    std::memset(out.get(), kBefore, sizeof out.record);
    line.convertToVEXLOR_FEATURE(out.get());
    // Needs no initialising, since vexloc_read zeroes it first.
    VexloCRead c;
    vexloc_read(out.get(), &c);

    // A line writes its direction twice, and 0 for the form length and the reserves.
    expectReadInC({-3141, "L-\xC3\xBC" "ber 12", -77, VEXLOC_TIP_GROUP, {41, -42, 43}, kUnits, 8.25, {0.125, 1.0, -2.0e10},
                   -19.5, 0.0, {0.125, 1.0, -2.0e10}, 0.0, 0.0},
                  c);
}

// The counterpart for a patch, which differs in three ways: the line direction is written as count
// 0 and null, the form length carries its value, and the reserves keep their old bytes.
TEST(RecordFromC, ARecordWrittenByPATCHFEATUREIsReadFieldByFieldInC)
{
    PATCHFEATURE patch(recordFilledInC()); // the tip group has no setter
    patch.setFid(2718);
    patch.setName("P-\xC3\xB6l 3");
    patch.setType(123456789);
    patch.setCutLength(-64.5);
    patch.setFormLength(32.75);
    patch.setArea(1e-5);
    // The trim curves end up in the record's list of included feature ids.
    patch.setIncludedTrimCurves({-1, 0, 1, 2});
    patch.setProcessingUnits(kUnits);
    patch.setProcessingDirection({5.5, -6.5});

    WrittenRecord out;
    std::memset(out.get(), kBefore, sizeof out.record);
    patch.convertToVEXLOR_FEATURE(out.get());
    VexloCRead c;
    vexloc_read(out.get(), &c);

    // A patch writes no line direction and leaves the reserves as they were.
    expectReadInC({2718, "P-\xC3\xB6l 3", 123456789, VEXLOC_TIP_GROUP, {-1, 0, 1, 2}, kUnits, -64.5, {}, 1e-5,
                   32.75, {5.5, -6.5}, untouchedDouble(), untouchedDouble()},
                  c);
}

} // namespace
