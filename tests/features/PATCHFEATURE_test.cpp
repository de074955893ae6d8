#include "Records.h"
#include "Snapshots.h"

#include <VEXLOUtils/PATCHFEATURE.h>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using VEXLOUtils::PATCHFEATURE;
using vexlotest::InputRecord;
using vexlotest::PatchSnapshot;
using vexlotest::WrittenRecord;
using vexlotest::snapshot;
using vexlotest::unitTextA;
using vexlotest::unitTextB;

namespace {

// A patch whose every member holds a value that no other member, and no field of
// tellingRecord(), holds. The tip group has no setter and comes from a record.
PATCHFEATURE tellingPatch()
{
    InputRecord in;
    in.record.tipGroup = 67;
    PATCHFEATURE feature(in.get());
    feature.setType(23);
    feature.setFid(29);
    feature.setCutLength(31.5);
    feature.setFormLength(37.5);
    feature.setArea(41.5);
    feature.setName("patch name held before, beyond a short-string buffer");
    feature.setProcessingDirection({47.5, 53.5});
    feature.setIncludedFeatureIDS({59, 61});
    feature.addProcessingUnit(vexlotest::makeUnit(200, unitTextA));
    feature.addProcessingUnit(vexlotest::makeUnit(300, unitTextB));
    feature.setBBox({71.5, 73.5});
    return feature;
}

// includedTrimCurves repeats the ids 59 and 61 because both getters of the patch read one list;
// tellingPatch() sets that list only once.
PatchSnapshot tellingPatchValues()
{
    PatchSnapshot s;
    s.type = 23;
    s.fid = 29;
    s.cutLength = 31.5;
    s.formLength = 37.5;
    s.area = 41.5;
    s.name = "patch name held before, beyond a short-string buffer";
    s.processingDirection = {47.5, 53.5};
    s.includedFeatureIds = {59, 61};
    s.includedTrimCurves = {59, 61};
    s.tipGroup = 67;
    s.processingUnits = {vexlotest::makeUnit(200, unitTextA), vexlotest::makeUnit(300, unitTextB)};
    s.bBox = {71.5, 73.5};
    return s;
}

// A default-constructed patch, written out.
PatchSnapshot initialPatchValues()
{
    // Everything but the type is left at the snapshot's own defaults, which therefore have to
    // match those of a new patch.
    PatchSnapshot s;
    s.type = 1;
    return s;
}

TEST(PATCHFEATURE, AccessorsReadAndWriteTheirOwnMember)
{
    EXPECT_EQ(tellingPatchValues(), snapshot(tellingPatch()));
    EXPECT_EQ(initialPatchValues(), snapshot(PATCHFEATURE()));

    // The other overload of setType, and the included ids under their second name.
    struct Case { const char* what; void (*change)(PATCHFEATURE&); void (*expect)(PatchSnapshot&); };
    // Each row changes a telling patch and edits the expected snapshot in the same way. Because
    // the whole snapshot is compared, a setter that also disturbs another member fails here too.
    const Case cases[] = {
        {"setType(VEXLOR_FEATURE_TYPES)",
         [](PATCHFEATURE& f) { f.setType(static_cast<VEXLOR_FEATURE_TYPES>(-191)); },
         [](PatchSnapshot& s) { s.type = -191; }},
        {"setIncludedTrimCurves", [](PATCHFEATURE& f) { f.setIncludedTrimCurves({193, 197, 199}); },
         [](PatchSnapshot& s) { s.includedFeatureIds = s.includedTrimCurves = {193, 197, 199}; }},
        {"setProcessingUnits", [](PATCHFEATURE& f) { f.setProcessingUnits({vexlotest::makeUnit(500)}); },
         [](PatchSnapshot& s) { s.processingUnits = {vexlotest::makeUnit(500)}; }},
    };
    for (const Case& c : cases) {
        PATCHFEATURE feature = tellingPatch();
        c.change(feature);
        PatchSnapshot expected = tellingPatchValues();
        c.expect(expected);
        EXPECT_EQ(expected, snapshot(feature)) << c.what;
    }
}

// Both ways of reading a record, from a default patch and from one holding values: the
// scalars are the record's, the lists the earlier values followed by the record's, and the
// units stay as they were.
TEST(PATCHFEATURE, ReadingARecordTakesEveryValueItGives)
{
    struct Case { const char* what; bool intoTellingPatch; };
    const Case cases[] = {
        {"record constructor", false},
        {"getValuesFromVEXLOR_FEATURE into a patch holding values", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the second list is expected in the patch's direction below; values of the first
        // turning up there would mean the wrong direction field was read.
        InputRecord in = vexlotest::tellingRecord({179.5, 181.5, 1.0}, {163.5, 167.5, 173.5});
        PatchSnapshot expected = c.intoTellingPatch ? tellingPatchValues() : initialPatchValues();
        expected.type = 89;
        expected.fid = 83;
        expected.cutLength = 103.5;
        expected.formLength = 107.5;
        expected.area = 101.5;
        expected.name = in.name;
        // Reading appends to what is there: the telling patch ends with 47.5, 53.5, 163.5, 167.5,
        // 173.5, the default patch with just the last three.
        expected.processingDirection.insert(expected.processingDirection.end(), {163.5, 167.5, 173.5});
        expected.includedFeatureIds.insert(expected.includedFeatureIds.end(), {127, 131});
        expected.includedTrimCurves = expected.includedFeatureIds;
        expected.tipGroup = 97;
        expected.bBox.insert(expected.bBox.end(), {151.5, 157.5});

        if (c.intoTellingPatch) {
            PATCHFEATURE feature = tellingPatch();
            feature.getValuesFromVEXLOR_FEATURE(in.get());
            EXPECT_EQ(expected, snapshot(feature));
        } else {
            EXPECT_EQ(expected, snapshot(PATCHFEATURE(in.get())));
        }
    }
}

TEST(PATCHFEATURE, CopiesAndAssignmentsTakeEveryMember)
{
    PATCHFEATURE source = tellingPatch();
    PATCHFEATURE copy(source);
    PATCHFEATURE assigned;
    // The target first holds more ids than the source (five against two) and a shorter name, so
    // assignment has to replace the old content, not merge with it or keep a tail of it.
    assigned.setIncludedFeatureIDS({1, 2, 3, 4, 5});
    assigned.setName("P");
    assigned = source;
    PATCHFEATURE& self = assigned;
    // Self-assignment must keep the values; an operator that emptied its lists before copying from
    // the other side would lose them here.
    assigned = self;
    // Deep copies: what the source does next does not reach them.
    source = PATCHFEATURE();
    EXPECT_EQ(initialPatchValues(), snapshot(source));
    EXPECT_EQ(tellingPatchValues(), snapshot(copy));
    EXPECT_EQ(tellingPatchValues(), snapshot(assigned));
}

TEST(PATCHFEATURE, StartsAtItsInitialValues)
{
    PATCHFEATURE feature;
    EXPECT_EQ(1, feature.type());
    EXPECT_EQ(0, feature.getFid());
    EXPECT_EQ(0.0, feature.cutLength());
    EXPECT_EQ(0.0, feature.formLength());
    EXPECT_EQ(0.0, feature.area());
    EXPECT_EQ("", feature.name());
    EXPECT_EQ(0, feature.getTipGroup());
    EXPECT_TRUE(feature.getIncludedFeatureids().empty());
    EXPECT_TRUE(feature.getProcessingUnitVector().empty());
    EXPECT_TRUE(feature.processingDirection().empty());
    EXPECT_TRUE(feature.getBBox().empty());
    // The two spaces after "Name:" stand on either side of the empty name.
    EXPECT_EQ("Type: 1  Name:  ,Area: 0 ,CutLength: 0 ,FormLength: 0\n", feature.print());
}

TEST(PATCHFEATURE, PrintsOneLineInDefaultStreamFormat)
{
    PATCHFEATURE feature;
    feature.setType(2);
    feature.setName("P7");
    feature.setArea(3.5);
    feature.setCutLength(10);
    feature.setFormLength(2.25);
    EXPECT_EQ("Type: 2  Name: P7 ,Area: 3.5 ,CutLength: 10 ,FormLength: 2.25\n", feature.print());

    // Default stream precision is six significant digits, so 3.14159265 prints as 3.14159, while
    // 10 above prints without a decimal point.
    feature.setCutLength(3.14159265);
    feature.setFormLength(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ("Type: 2  Name: P7 ,Area: 3.5 ,CutLength: 3.14159 ,FormLength: nan\n", feature.print());
}

TEST(PATCHFEATURE, TrimCurvesAreTheIncludedFeatureIds)
{
    PATCHFEATURE feature;
    // Each name is written once and read back through the other, so two separate lists would fail
    // in one direction or the other.
    feature.setIncludedTrimCurves({4, 5});
    EXPECT_EQ((std::vector<int>{4, 5}), feature.getIncludedFeatureids());
    feature.setIncludedFeatureIDS({9});
    EXPECT_EQ(std::vector<int>{9}, feature.includedTrimCurves());
}

// Every pair both ways round, so that an ordering comparison in place of equality fails;
// everything but the ids differs between the two features.
TEST(PATCHFEATURE, ComparesByFeatureIdOnly)
{
    // The extremes catch comparisons that subtract, which overflow for lowest and highest, or that
    // go through float, where a 32-bit lowest and lowest + 1 become the same number.
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    struct Case { int a; int b; bool equal; };
    const Case cases[] = {
        {0, 0, true}, {0, -1, false}, {9, 10, false}, {9, 9, true},
        {lowest, highest, false}, {highest, highest, true}, {lowest + 1, lowest, false},
    };
    for (const Case& c : cases) {
        PATCHFEATURE a;
        PATCHFEATURE b = tellingPatch();
        a.setFid(c.a);
        b.setFid(c.b);
        EXPECT_EQ(c.equal, a == b) << c.a << " == " << c.b;
        EXPECT_EQ(c.equal, b == a) << c.b << " == " << c.a;
        EXPECT_EQ(!c.equal, a != b) << c.a << " != " << c.b;
        EXPECT_EQ(!c.equal, b != a) << c.b << " != " << c.a;
    }
}

TEST(PATCHFEATURE, WritesOnlyItsOwnFields)
{
    PATCHFEATURE feature;
    feature.setFid(3);
    feature.setType(5);
    feature.setCutLength(10.5);
    feature.setFormLength(2.25);
    feature.setArea(-1);
    feature.setProcessingDirection({1.0, 2.0});
    feature.setBBox({1.0});

    WrittenRecord out;
    // Values set before the conversion have to survive it: the converter fills a record its caller
    // may already have written to, and the reserved fields are not its own.
    out->reserved1 = 7.5;
    out->reserved2 = -3.0;
    feature.convertToVEXLOR_FEATURE(out.get());
    EXPECT_EQ(7.5, out->reserved1);
    EXPECT_EQ(-3.0, out->reserved2);
    EXPECT_EQ(10.5, out->length);
    EXPECT_EQ(2.25, out->formLength);
    EXPECT_EQ(5, out->type);
    // The patch holds a direction and a box, yet neither may appear here: its direction does not
    // belong in the line fields, and the box is not written out.
    EXPECT_EQ(0u, out->numLineDirection);
    EXPECT_EQ(nullptr, out->lineDirection);
    EXPECT_EQ(0u, out->numBBox);
    EXPECT_EQ(nullptr, out->bBox);
}

TEST(PATCHFEATURE, ReadsThePatchDirectionOnly)
{
    InputRecord in;
    // Only the line direction is filled, so a reader that fell back on it when the patch direction
    // is empty would fail.
    in.lineDirection = {0, 0, 1.0};
    PATCHFEATURE feature(in.get());
    EXPECT_TRUE(feature.processingDirection().empty());
}

TEST(PATCHFEATURE, RoundTripsThroughARecord)
{
    InputRecord in;
    // The space ends the hex escape; without it the 9 would be taken as a further hex digit. The
    // byte 0x80 checks that text outside ASCII passes through unchanged.
    in.name = "P\x80 9";
    in.record.fid = 77;
    // No enumerator is needed for the value: the type has to travel as a plain 32-bit number, up
    // to its maximum.
    in.record.type = static_cast<VEXLOR_FEATURE_TYPES>(std::numeric_limits<std::int32_t>::max());
    in.record.length = 12.0;
    in.record.formLength = 4.0;
    // Too small for a float, so any narrowing on the way would turn it into zero.
    in.record.area = 1e-300;
    in.record.tipGroup = -3;
    in.ids = {1, 2};
    in.patchDirection = {0.5, -0.5};
    in.bBox = {1, 2, 3};
    PATCHFEATURE feature(in.get());
    EXPECT_EQ(std::numeric_limits<std::int32_t>::max(), feature.type());
    EXPECT_EQ((std::vector<double>{1, 2, 3}), feature.getBBox());

    WrittenRecord out;
    feature.convertToVEXLOR_FEATURE(out.get());
    PATCHFEATURE back(out.record);
    EXPECT_EQ(feature.type(), back.type());
    EXPECT_EQ(77, back.getFid());
    EXPECT_EQ(12.0, back.cutLength());
    EXPECT_EQ(4.0, back.formLength());
    EXPECT_EQ(1e-300, back.area());
    EXPECT_EQ("P\x80 9", back.name());
    EXPECT_EQ(-3, back.getTipGroup());
    EXPECT_EQ(feature.getIncludedFeatureids(), back.getIncludedFeatureids());
    EXPECT_EQ(feature.processingDirection(), back.processingDirection());
    // The trip loses two things by design of the conversion: a box is read from a record but not
    // written to one, and units are not read back.
    EXPECT_TRUE(back.getBBox().empty());
    EXPECT_TRUE(back.getProcessingUnitVector().empty());
}

TEST(PATCHFEATURE, CopiesAllMembers)
{
    PATCHFEATURE feature;
    feature.setName("P");
    feature.setFormLength(2);
    feature.setProcessingDirection({1.0});
    feature.addProcessingUnit(vexlotest::makeUnit(4));
    PATCHFEATURE copy(feature);
    PATCHFEATURE assigned;
    assigned = feature;
    // Changed after both copies were made, so a name shared with the source would show up in them.
    feature.setName("changed");
    for (PATCHFEATURE* other : {&copy, &assigned}) {
        EXPECT_EQ("P", other->name());
        EXPECT_EQ(2.0, other->formLength());
        EXPECT_EQ(std::deque<double>{1.0}, other->processingDirection());
        EXPECT_EQ(1u, other->getProcessingUnitVector().size());
    }
}

} // namespace
