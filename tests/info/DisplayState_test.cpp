/*
 * Checks a display state as eight plain ints: where the constructor puts each argument, which
 * reads test for exactly 1 and which return the raw value, and what the setters write. readAll and
 * fromMembers translate between a state and an array in member order, and the Member values index
 * that same array, so the three must keep one order. The table-driven tests call a method through
 * a member pointer and mostly compare the whole array afterwards, which exposes a write to the
 * wrong member as well as a wrong value.
 */
#include <VEXLOUtils/DisplayState.h>

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

static_assert(!std::is_default_constructible_v<DisplayState>, "a display state is always given its values");
// declval names an object without constructing one, so no constructor arguments are needed.
// is_same demands the exact type: an int returned in place of bool would convert silently at a
// call, but stops the build here.
static_assert(std::is_same_v<decltype(std::declval<DisplayState&>().isDisplayFeatures()), bool>);
static_assert(std::is_same_v<decltype(std::declval<DisplayState&>().isDisplayAllOPs()), int>,
              "isDisplayAllOPs is the raw read, not a test");
static_assert(std::is_same_v<decltype(std::declval<DisplayState&>().isColourStyle()), int>,
              "isColourStyle is the raw read, not a test");
static_assert(std::is_same_v<decltype(std::declval<DisplayState&>().isLabelShow()), int>);

using Values = std::array<int, 8>;

// The eight members, in member order, through the raw reads.
Values readAll(DisplayState& state)
{
    // isLabelShow is not a const method, so the state has to come in by non-const reference.
    return {state.getShowPressDir(), state.getShowPressOrigin(), state.getShowProcessDir(),
            state.getShowCamDir(),   state.getShowFeatures(),    state.getDisplayAllOPs(),
            state.isLabelShow(),     state.getColourStyle()};
}

// Constructor arguments from member-order values: the constructor takes the cam directions
// before the process flow direction, and the colour style before the labels.
DisplayState fromMembers(const Values& m)
{
    // Exchanging 2 with 3 and 6 with 7 undoes the constructor's own exchange: members {11, 12, 13,
    // 14, 15, 16, 17, 18} go in as 11, 12, 14, 13, 15, 16, 18, 17, and readAll gives the first
    // list back.
    return DisplayState(m[0], m[1], m[3], m[2], m[4], m[5], m[7], m[6]);
}

// Each enumerator is an index into Values, from 0 for PressDir to 7 for ColourStyle. A member
// inserted or moved here must move in readAll and fromMembers too.
enum Member { PressDir, PressOrigin, ProcessDir, CamDir, Features, AllOPs, LabelShow, ColourStyle };

TEST(DisplayState, ConstructorStoresEachArgumentInItsMember)
{
    // The arguments go straight to the constructor, not through fromMembers, so this table
    // independently confirms the exchange that fromMembers relies on. Eight different values
    // expose any swap; the extremes show that nothing is clamped or reduced to 0 or 1.
    struct Case { const char* name; std::array<int, 8> arguments; Values members; };
    const Case cases[] = {
        {"distinct", {11, 12, 13, 14, 15, 16, 17, 18}, {11, 12, 14, 13, 15, 16, 18, 17}},
        {"extremes", {INT_MIN, -1, INT_MAX, 0, 2, 3, -7, 1},
                     {INT_MIN, -1, 0, INT_MAX, 2, 3, 1, -7}},
    };
    for (const Case& c : cases) {
        const auto& a = c.arguments;
        DisplayState state(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
        EXPECT_EQ(c.members, readAll(state)) << c.name;
        EXPECT_EQ(state.getDisplayAllOPs(), state.isDisplayAllOPs()) << c.name;
        EXPECT_EQ(state.getColourStyle(), state.isColourStyle()) << c.name;
    }
}

TEST(DisplayState, HoldsEightIntegersInMemberOrder)
{
    static_assert(std::is_standard_layout_v<DisplayState>);
    // Exactly eight ints leave no room for padding or a further member, so the memcpy below fills
    // layout completely and reads nothing beyond the state.
    static_assert(sizeof(DisplayState) == 8 * sizeof(int));
    const DisplayState state(1, 2, 3, 4, 5, 6, 7, 8);
    int layout[8];
    // Reading the bytes bypasses the getters, so the order in memory is checked even where
    // constructor and getters agree with each other.
    std::memcpy(layout, static_cast<const void*>(&state), sizeof layout);
    const int expected[8] = {1, 2, 4, 3, 5, 6, 8, 7};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(expected[i], layout[i]) << "member " << i + 1;
}

TEST(DisplayState, TestsAreTrueOnlyForExactlyOne)
{
    struct Test { const char* name; Member member; bool (DisplayState::*test)(); };
    const Test tests[] = {
        {"isDisplayPressDirection", PressDir, &DisplayState::isDisplayPressDirection},
        {"isDisplayPressOrigin", PressOrigin, &DisplayState::isDisplayPressOrigin},
        {"isDisplayCamDirections", CamDir, &DisplayState::isDisplayCamDirections},
        {"isDisplayProcessFlowDirectionX", ProcessDir, &DisplayState::isDisplayProcessFlowDirectionX},
        {"isDisplayFeatures", Features, &DisplayState::isDisplayFeatures},
    };
    for (const Test& t : tests) {
        // 2, -1 and 7 separate a comparison with 1 from a test for non-zero, which would accept
        // all three.
        for (const int value : {0, 1, 2, -1, 7}) {
            // The other members hold the opposite answer, so a test of the wrong member shows.
            Values members;
            members.fill(value == 1 ? 0 : 1);
            members[t.member] = value;
            DisplayState state = fromMembers(members);
            EXPECT_EQ(value == 1, (state.*t.test)()) << t.name << " with " << value;
            // Reading must not change the state, so all eight values are compared again after the
            // call.
            EXPECT_EQ(members, readAll(state)) << t.name << " with " << value;
        }
    }
}

TEST(DisplayState, TheIsFormsOfAllOPsColourStyleAndLabelsReturnTheRawValue)
{
    struct Read { const char* name; Member member; int (DisplayState::*read)(); };
    const Read reads[] = {
        {"isDisplayAllOPs", AllOPs, &DisplayState::isDisplayAllOPs},
        {"isColourStyle", ColourStyle, &DisplayState::isColourStyle},
        {"isLabelShow", LabelShow, &DisplayState::isLabelShow},
    };
    for (const Read& r : reads) {
        for (const int value : {0, 1, 2, -1, 7}) {
            Values members;
            // 100 is not among the values tried, so a read of any other member cannot match by
            // chance.
            members.fill(100);
            members[r.member] = value;
            DisplayState state = fromMembers(members);
            EXPECT_EQ(value, (state.*r.read)()) << r.name << " with " << value;
        }
    }
}

TEST(DisplayState, SettersWriteOneOrZeroAndTouchNothingElse)
{
    struct Setter { const char* name; Member member; void (DisplayState::*set)(bool); };
    const Setter setters[] = {
        {"setDisplayPressDirection", PressDir, &DisplayState::setDisplayPressDirection},
        {"setDisplayPressOrigin", PressOrigin, &DisplayState::setDisplayPressOrigin},
        {"setDisplayCamDirections", CamDir, &DisplayState::setDisplayCamDirections},
        {"setDisplayFeatures", Features, &DisplayState::setDisplayFeatures},
        {"setDisplayAllOPs", AllOPs, &DisplayState::setDisplayAllOPs},
        {"setColourStyle", ColourStyle, &DisplayState::setColourStyle},
        {"setLabelEnabled", LabelShow, &DisplayState::setLabelEnabled},
    };
    // No starting value is 0 or 1, so a setter that does nothing fails, and so does a stray 0 or 1
    // in another member.
    const Values start = {-3, 7, 2, 9, INT_MAX, 5, -1, 7};
    for (const Setter& s : setters) {
        for (const bool on : {true, false, true}) {
            // Each call starts from a fresh state, so its result is compared with the same
            // starting values and not with what the previous call left.
            DisplayState state = fromMembers(start);
            (state.*s.set)(on);
            Values expected = start;
            expected[s.member] = on ? 1 : 0;
            EXPECT_EQ(expected, readAll(state)) << s.name << "(" << on << ")";
        }
    }
}

TEST(DisplayState, TestsFollowTheSetters)
{
    // With 7 everywhere none of the tests for 1 holds yet, so the true answers below can come only
    // from the setters.
    DisplayState state(7, 7, 7, 7, 7, 7, 7, 7);
    state.setDisplayPressDirection(true);
    state.setDisplayPressOrigin(true);
    state.setDisplayCamDirections(true);
    state.setDisplayFeatures(true);
    EXPECT_TRUE(state.isDisplayPressDirection());
    EXPECT_TRUE(state.isDisplayPressOrigin());
    EXPECT_TRUE(state.isDisplayCamDirections());
    EXPECT_TRUE(state.isDisplayFeatures());
    state.setDisplayCamDirections(false);
    EXPECT_FALSE(state.isDisplayCamDirections());
    EXPECT_TRUE(state.isDisplayFeatures());

    // Colour style 7 reads as 7 under both names, and 1 under both once set.
    EXPECT_EQ(7, state.isColourStyle());
    EXPECT_EQ(7, state.getColourStyle());
    state.setColourStyle(true);
    EXPECT_EQ(1, state.isColourStyle());
    EXPECT_EQ(1, state.getColourStyle());
}

TEST(DisplayState, FlowDirectionSetterWritesThreeOrTwoWhateverTheDirection)
{
    for (const int direction : {0, 1, 5, -1, INT_MIN, INT_MAX}) {
        for (const int before : {1, 0, 3, -9}) {
            // The fourth argument is the process flow direction, which readAll returns third; the
            // 4s around it would show a write elsewhere.
            DisplayState state(4, 4, 4, before, 4, 4, 4, 4);
            state.setDisplayProcessFlowDirection(direction, true);
            EXPECT_EQ(3, state.getShowProcessDir()) << direction << " from " << before;
            // The X test wants exactly 1, so it is false after switching on (3) as well as after
            // switching off (2), even when the state began with 1.
            EXPECT_FALSE(state.isDisplayProcessFlowDirectionX()) << direction << " from " << before;
            EXPECT_EQ((Values{4, 4, 3, 4, 4, 4, 4, 4}), readAll(state)) << direction;
            // This call reuses the state that now holds 3, so it also shows 2 replacing an earlier
            // setting.
            state.setDisplayProcessFlowDirection(direction, false);
            EXPECT_EQ(2, state.getShowProcessDir()) << direction << " from " << before;
            EXPECT_FALSE(state.isDisplayProcessFlowDirectionX()) << direction << " from " << before;
        }
    }
}

TEST(DisplayState, OnlyAConstructedOneShowsTheFlowDirection)
{
    // The setter writes 3 or 2, so the 1 that the X test needs comes from the constructor here.
    // The third argument, 0, goes to the cam directions.
    DisplayState state(1, 0, 0, 1, 0, 0, 0, 0);
    EXPECT_TRUE(state.isDisplayPressDirection());
    EXPECT_TRUE(state.isDisplayProcessFlowDirectionX());
    EXPECT_EQ(1, state.getShowProcessDir());
    EXPECT_EQ(0, state.getShowCamDir());
}

TEST(DisplayState, CopiesAndAssignmentsCarryAllEightValues)
{
    const Values source = {-5, 2, 3, INT_MIN, INT_MAX, 7, -1, 42};
    DisplayState original = fromMembers(source);

    DisplayState copy(original);
    EXPECT_EQ(source, readAll(copy));

    DisplayState target(0, 0, 0, 0, 0, 0, 0, 0);
    DisplayState& result = (target = original);
    // Assignment must return the target itself, not a copy, so the addresses are compared.
    EXPECT_EQ(&target, &result);
    EXPECT_EQ(source, readAll(target));

    // The copies are independent of their source.
    original.setDisplayFeatures(false);
    original.setDisplayProcessFlowDirection(0, true);
    EXPECT_EQ(source, readAll(copy));
    EXPECT_EQ(source, readAll(target));

    // Through the reference both sides of the assignment are one object, which must keep its
    // values.
    DisplayState& self = target;
    target = self;
    EXPECT_EQ(source, readAll(target));
}

} // namespace
