#include "Records.h"
#include "Snapshots.h"

#include <VEXLOUtils/LINEFEATURE.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>

using VEXLOUtils::LINEFEATURE;
using vexlotest::InputRecord;
using vexlotest::LineSnapshot;
using vexlotest::WrittenRecord;
using vexlotest::snapshot;
using vexlotest::unitTextA;
using vexlotest::unitTextB;

namespace {

// A line whose every member holds a value that no other member, and no field of
// tellingRecord(), holds. The tip group has no setter and comes from a record.
LINEFEATURE tellingLine()
{
    // The record has to come first: reading it also sets the name, type, lists and flag, which the
    // setters then replace.
    InputRecord in;
    in.record.tipGroup = 71;
    LINEFEATURE feature(in.get());
    feature.setName("line name held before, beyond a short-string buffer");
    feature.setType(23);
    feature.setFid(29);
    feature.setArea(31.5);
    feature.setLength(37.5);
    // False is the opposite of the initial value, so a copy that misses the flag, or an Init()
    // that leaves it alone, shows up.
    feature.setCutableFromZ(false);
    feature.setIncludedFeatureIDS({41, 43});
    feature.addProcessingUnit(vexlotest::makeUnit(200, unitTextA));
    feature.addProcessingUnit(vexlotest::makeUnit(300, unitTextB));
    feature.setProcessingDirection({47.5, 53.5, 59.5});
    feature.setBBox({61.5, 67.5});
    return feature;
}

// The hand-written counterpart of tellingLine(). The two must change together, including the order
// of the units, since addProcessingUnit appends: 200, then 300.
LineSnapshot tellingLineValues()
{
    LineSnapshot s;
    s.name = "line name held before, beyond a short-string buffer";
    s.type = 23;
    s.fid = 29;
    s.area = 31.5;
    s.length = 37.5;
    s.cutableFromZ = false;
    s.includedFeatureIds = {41, 43};
    s.processingUnits = {vexlotest::makeUnit(200, unitTextA), vexlotest::makeUnit(300, unitTextB)};
    s.processingDirection = {47.5, 53.5, 59.5};
    s.bBox = {61.5, 67.5};
    s.tipGroup = 71;
    return s;
}

// What Init() gives, written out rather than taken from a default-constructed feature.
LineSnapshot initialLineValues()
{
    // Only the type and the flag are set here; the other members rely on a fresh LineSnapshot
    // being empty or zero.
    LineSnapshot s;
    s.type = 7;
    s.cutableFromZ = true;
    return s;
}

TEST(LINEFEATURE, AccessorsReadAndWriteTheirOwnMember)
{
    EXPECT_EQ(tellingLineValues(), snapshot(tellingLine()));

    // The other overload of setType, and the flag set both ways.
    struct Case { const char* what; void (*change)(LINEFEATURE&); void (*expect)(LineSnapshot&); };
    // Each case pairs a call on the feature with the same edit to the expected snapshot, so a
    // setter that also disturbs another member fails.
    const Case cases[] = {
        {"setType(VEXLOR_FEATURE_TYPES)",
         [](LINEFEATURE& f) { f.setType(static_cast<VEXLOR_FEATURE_TYPES>(-191)); },
         [](LineSnapshot& s) { s.type = -191; }},
        {"setCutableFromZ(true)", [](LINEFEATURE& f) { f.setCutableFromZ(true); },
         [](LineSnapshot& s) { s.cutableFromZ = true; }},
        {"setProcessingUnits", [](LINEFEATURE& f) { f.setProcessingUnits({vexlotest::makeUnit(500)}); },
         [](LineSnapshot& s) { s.processingUnits = {vexlotest::makeUnit(500)}; }},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh feature, so no change carries over into the next one.
        LINEFEATURE feature = tellingLine();
        c.change(feature);
        LineSnapshot expected = tellingLineValues();
        c.expect(expected);
        EXPECT_EQ(expected, snapshot(feature)) << c.what;
    }
}

// Both ways of reading a record, from a feature at its initial values and from one holding
// values: the scalars are the record's, the lists the earlier values followed by the
// record's, and the units stay as they were.
TEST(LINEFEATURE, ReadingARecordTakesEveryValueItGives)
{
    struct Case { const char* what; std::vector<double> direction; bool cutable; bool intoTellingLine; };
    const Case cases[] = {
        {"record constructor, third direction value 1.0", {163.5, 167.5, 1.0}, true, false},
        {"record constructor, third direction value not 1.0", {163.5, 167.5, 173.5}, false, false},
        {"getValuesFromVEXLOR_FEATURE, third direction value 1.0", {163.5, 167.5, 1.0}, true, true},
        {"getValuesFromVEXLOR_FEATURE, third direction value not 1.0", {163.5, 167.5, 173.5}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second list has 1.0 as its third value in all cases, so a flag taken from it would
        // be wrong wherever false is expected.
        InputRecord in = vexlotest::tellingRecord(c.direction, {179.5, 181.5, 1.0});
        // The expected lists start from what the feature held, because reading appends. Read into
        // tellingLine(), the ids become 41, 43, 127, 131 and the direction grows to six values.
        // Its third value is then still 59.5, yet the flag must follow the record's own third
        // value, so 1.0 there gives true.
        LineSnapshot expected = c.intoTellingLine ? tellingLineValues() : initialLineValues();
        expected.name = in.name;
        // These numbers repeat what vexlotest::tellingRecord puts into the record and have to
        // change with it.
        expected.type = 89;
        expected.fid = 83;
        expected.area = 101.5;
        expected.length = 103.5;
        expected.cutableFromZ = c.cutable;
        expected.includedFeatureIds.insert(expected.includedFeatureIds.end(), {127, 131});
        expected.processingDirection.insert(expected.processingDirection.end(), c.direction.begin(),
                                            c.direction.end());
        expected.bBox.insert(expected.bBox.end(), {151.5, 157.5});
        expected.tipGroup = 97;

        if (c.intoTellingLine) {
            LINEFEATURE feature = tellingLine();
            feature.getValuesFromVEXLOR_FEATURE(in.get());
            EXPECT_EQ(expected, snapshot(feature));
        } else {
            EXPECT_EQ(expected, snapshot(LINEFEATURE(in.get())));
        }
    }
}

TEST(LINEFEATURE, InitResetsEveryMember)
{
    LINEFEATURE feature = tellingLine();
    feature.Init();
    EXPECT_EQ(initialLineValues(), snapshot(feature));
    // Init() and the default constructor are each held against the hand-written values, not
    // against each other, so a mistake they share is still caught.
    EXPECT_EQ(initialLineValues(), snapshot(LINEFEATURE()));

    // The three-argument constructor may differ from the initial values only in name, length and
    // type.
    LineSnapshot constructed = initialLineValues();
    constructed.name = "L1";
    constructed.length = 100.25;
    constructed.type = 3;
    EXPECT_EQ(constructed, snapshot(LINEFEATURE(100.25, "L1", static_cast<VEXLOR_FEATURE_TYPES>(3))));
}

TEST(LINEFEATURE, CopiesAndAssignmentsTakeEveryMember)
{
    LINEFEATURE source = tellingLine();
    LINEFEATURE copy(source);
    // The target starts with more ids than the source (five against two) and fewer box values (one
    // against two), so assignment has to replace lists both when they shrink and when they grow.
    LINEFEATURE assigned(100.25, "L1", VEXLOR_FEATURE_TYPE_PATCH);
    assigned.setIncludedFeatureIDS({1, 2, 3, 4, 5});
    assigned.setBBox({1.0});
    assigned = source;
    // Assigning through this reference is a self-assignment; an operator that cleared its target
    // before copying would lose the lists here.
    LINEFEATURE& self = assigned;
    assigned = self;
    // Deep copies: what the source does next does not reach them.
    source.Init();
    EXPECT_EQ(tellingLineValues(), snapshot(copy));
    EXPECT_EQ(tellingLineValues(), snapshot(assigned));
}

// Reads the accessors without going through snapshot(), so these values are checked even if the
// snapshot were to miss a member.
TEST(LINEFEATURE, StartsAtItsInitialValues)
{
    LINEFEATURE feature;
    EXPECT_EQ(7, feature.type());
    EXPECT_EQ(0, feature.getFid());
    EXPECT_EQ("", feature.name());
    EXPECT_EQ(0.0, feature.area());
    EXPECT_EQ(0.0, feature.length());
    EXPECT_TRUE(feature.cutableFromZ());
    EXPECT_EQ(0, feature.getTipGroup());
    EXPECT_TRUE(feature.getIncludedFeatureids().empty());
    EXPECT_TRUE(feature.getProcessingUnitVector().empty());
    EXPECT_TRUE(feature.processingDirection().empty());
    EXPECT_TRUE(feature.getBBox().empty());
    // The empty name leaves two spaces before the comma: one follows "Name:", the other precedes
    // the comma.
    EXPECT_EQ("Type: 7 ,Name:  ,Area: 0 ,Length: 0\n", feature.print());
}

TEST(LINEFEATURE, PrintsOneLineInDefaultStreamFormat)
{
    struct Case { double length; const char* name; int type; double area; const char* expected; };
    // Default streams print six significant digits, so 3.14159265 becomes 3.14159, and they switch
    // to an exponent for 1e21 and 1e-07. Negative zero keeps its sign. A change of precision or
    // format flags in print() breaks these strings.
    const Case cases[] = {
        {100.25, "L1", 3, 0.0, "Type: 3 ,Name: L1 ,Area: 0 ,Length: 100.25\n"},
        {3.14159265, "pi", -2, 12.5, "Type: -2 ,Name: pi ,Area: 12.5 ,Length: 3.14159\n"},
        {1e-7, "tiny", 42, 1e21, "Type: 42 ,Name: tiny ,Area: 1e+21 ,Length: 1e-07\n"},
        {-0.0, "", 0, std::numeric_limits<double>::infinity(), "Type: 0 ,Name:  ,Area: inf ,Length: -0\n"},
    };
    for (const Case& c : cases) {
        LINEFEATURE feature(c.length, c.name, static_cast<VEXLOR_FEATURE_TYPES>(c.type));
        feature.setArea(c.area);
        EXPECT_EQ(c.expected, feature.print()) << c.name;
    }
}

TEST(LINEFEATURE, ConstructsFromLengthNameAndType)
{
    LINEFEATURE feature(100.25, "L1", static_cast<VEXLOR_FEATURE_TYPES>(3));
    EXPECT_EQ(0, feature.getFid());
    // No record is read here, so the flag keeps its initial true although the direction is empty.
    EXPECT_TRUE(feature.cutableFromZ());
    EXPECT_EQ(100.25, feature.length());
    EXPECT_EQ(3, feature.type());
}

// Every pair both ways round, so that an ordering comparison in place of equality fails;
// everything but the ids differs between the two features.
TEST(LINEFEATURE, ComparesByFeatureIdOnly)
{
    // The two extremes lie further apart than an int can hold, so comparing ids by subtracting
    // them would overflow.
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    struct Case { int a; int b; bool equal; };
    const Case cases[] = {
        {9, 9, true}, {9, 10, false}, {-1, 0, false}, {0, 0, true},
        {lowest, highest, false}, {lowest, lowest, true}, {highest, highest - 1, false},
    };
    for (const Case& c : cases) {
        LINEFEATURE a(1.0, "A", VEXLOR_FEATURE_TYPE_LINE);
        LINEFEATURE b = tellingLine();
        a.setFid(c.a);
        b.setFid(c.b);
        EXPECT_EQ(c.equal, a == b) << c.a << " == " << c.b;
        EXPECT_EQ(c.equal, b == a) << c.b << " == " << c.a;
    }
}

TEST(LINEFEATURE, DerivesCutableFromZFromTheThirdDirectionValue)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { std::vector<double> direction; bool cutable; };
    // The comparison is exact and tied to the third position. 1.0 + 1e-15 is a different double
    // from 1.0, so a tolerance would fail; {0, 1.0} has its 1.0 in the wrong place; {0, 0, 1.0,
    // 5.0} shows that the third value counts, not the last; and NaN equals nothing.
    const Case cases[] = {
        {{0, 0, 1.0}, true},
        {{0, 0, 0.9999}, false},
        {{0, 1.0}, false},
        {{0, 0, 1.0, 5.0}, true},
        {{}, false},
        {{1.0, 1.0, nan}, false},
        {{0, 0, 1.0 + 1e-15}, false},
    };
    for (const Case& c : cases) {
        InputRecord in;
        in.lineDirection = c.direction;
        in.patchDirection = {0, 0, 1.0}; // a patch's direction never decides a line's flag
        LINEFEATURE feature(in.get());
        EXPECT_EQ(c.cutable, feature.cutableFromZ()) << ::testing::PrintToString(c.direction);
    }

    // The record alone decides, whatever the feature held before.
    LINEFEATURE feature;
    // After the read the feature's list is 0, 0, 1.0, 7.0, whose third value is 1.0. Deriving the
    // flag from that list would give true, while the record's single value must give false.
    feature.setProcessingDirection({0, 0, 1.0});
    InputRecord in;
    in.lineDirection = {7.0};
    feature.getValuesFromVEXLOR_FEATURE(in.get());
    EXPECT_FALSE(feature.cutableFromZ());
}

// The third value counts only when the count says it is there: over an array whose third
// value is 1.0, a count below 3 gives false and reads no more values than it counts, through
// the constructor and through a read into a feature whose flag is set.
TEST(LINEFEATURE, ReadsTheThirdDirectionValueOnlyWhenCounted)
{
    // The fourth value lies beyond every count below, so reading one value too many at count 3
    // would show up as 0.75.
    double direction[] = {0.25, 0.5, 1.0, 0.75};
    struct Case { std::uint32_t count; bool cutable; std::deque<double> read; };
    const Case cases[] = {
        {0, false, {}},
        {1, false, {0.25}},
        {2, false, {0.25, 0.5}},
        {3, true, {0.25, 0.5, 1.0}},
    };
    for (const Case& c : cases) {
        InputRecord in;
        // This is a copy of the struct, so the count and pointer can be changed freely. Other
        // pointers in it may still lead into the InputRecord, which has to stay alive as long as
        // the copy is read.
        VEXLOR_FEATURE record = in.get();
        record.numLineDirection = c.count;
        record.lineDirection = direction;

        const LINEFEATURE constructed(record);
        EXPECT_EQ(c.cutable, constructed.cutableFromZ()) << "constructed, count " << c.count;
        EXPECT_EQ(c.read, constructed.processingDirection()) << "constructed, count " << c.count;

        LINEFEATURE read;
        // Starting from the opposite of the expected flag makes a read that leaves the flag
        // untouched fail in every case.
        read.setCutableFromZ(!c.cutable);
        read.getValuesFromVEXLOR_FEATURE(record);
        EXPECT_EQ(c.cutable, read.cutableFromZ()) << "read, count " << c.count;
        EXPECT_EQ(c.read, read.processingDirection()) << "read, count " << c.count;
    }
}

TEST(LINEFEATURE, RoundTripsThroughARecord)
{
    // The explicit length of 4 keeps the NUL and the "m" after it in the name; built from the
    // literal alone, the string would end before the NUL.
    LINEFEATURE feature(-5.5, std::string("n\xFF\0m", 4), static_cast<VEXLOR_FEATURE_TYPES>(-7));
    feature.setFid(std::numeric_limits<int>::min());
    feature.setArea(std::numeric_limits<double>::max());
    feature.setIncludedFeatureIDS({1, -1, 0});
    feature.setProcessingDirection({0.0, 0.0, 1.0});
    // The box and the unit are set so that their absence from the feature read back means
    // something. Reading does take a box from a record that has one, so the box is already lost in
    // writing.
    feature.setBBox({1, 2, 3, 4});
    feature.addProcessingUnit(vexlotest::makeUnit(3));
    // The flag contradicts the direction 0, 0, 1.0 on purpose: if it travelled with the record,
    // the feature read back would say false.
    feature.setCutableFromZ(false);

    WrittenRecord out;
    feature.convertToVEXLOR_FEATURE(out.get());
    EXPECT_EQ(0.0, out->formLength);
    EXPECT_EQ(0.0, out->reserved1);
    EXPECT_EQ(0.0, out->reserved2);

    LINEFEATURE back(out.record);
    // A record carries the name up to its first NUL.
    EXPECT_EQ("n\xFF", back.name());
    EXPECT_EQ(-7, back.type());
    EXPECT_EQ(feature.getFid(), back.getFid());
    EXPECT_EQ(feature.area(), back.area());
    EXPECT_EQ(-5.5, back.length());
    EXPECT_EQ(feature.getTipGroup(), back.getTipGroup());
    EXPECT_EQ(feature.getIncludedFeatureids(), back.getIncludedFeatureids());
    EXPECT_EQ(feature.processingDirection(), back.processingDirection());
    EXPECT_TRUE(back.getBBox().empty());
    EXPECT_TRUE(back.getProcessingUnitVector().empty());
    EXPECT_TRUE(back.cutableFromZ()); // derived again from the direction
}

TEST(LINEFEATURE, SettersReplaceAndCopiesAreDeep)
{
    LINEFEATURE feature;
    feature.setProcessingDirection({1.0, 2.0});
    // A setter replaces the list, whereas reading a record appends to it; the shorter second list
    // would reveal leftovers.
    feature.setProcessingDirection({3.0});
    EXPECT_EQ(std::deque<double>{3.0}, feature.processingDirection());
    feature.setType(42);
    EXPECT_EQ(42, feature.type());

    char text[] = "shared";
    feature.addProcessingUnit(vexlotest::makeUnit(1, text));
    LINEFEATURE copy(feature);
    LINEFEATURE assigned;
    assigned = feature;
    // The source changes only after both copies are made, so a list shared with either of them
    // would show the 9.0 or lose its unit.
    feature.setProcessingDirection({9.0});
    feature.setProcessingUnits({});
    for (LINEFEATURE* other : {&copy, &assigned}) {
        EXPECT_EQ(std::deque<double>{3.0}, other->processingDirection());
        EXPECT_EQ(42, other->type());
        // An assertion rather than an expectation, because the next check indexes the first unit
        // and must not run on an empty vector.
        ASSERT_EQ(1u, other->getProcessingUnitVector().size());
        EXPECT_EQ(text, other->getProcessingUnitVector()[0].text); // units share their texts
    }

    // Init() drops the unit but must not free its text, which is a local array that the other
    // feature's unit still points to.
    copy.Init();
    EXPECT_EQ(7, copy.type());
    EXPECT_TRUE(copy.processingDirection().empty());
    EXPECT_TRUE(copy.getProcessingUnitVector().empty());
}

} // namespace
