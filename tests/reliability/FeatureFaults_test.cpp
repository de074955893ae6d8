// Allocation failure while a record is read into a feature and while features are copied,
// for every allocation in turn: std::bad_alloc reaches the caller, nothing leaks, a feature a
// record was read into is as it was, and one assigned to can still be destroyed.

#include "AllocationFaults.h"
#include "FeatureKinds.h"
#include "Records.h"
#include "Snapshots.h"

#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace VEXLOUtils;
using vexlotest::InputRecord;
using vexlotest::asVector;
using vexlotest::snapshot;

namespace {

// Names longer than the short-string buffer, so that they allocate too.
const std::string recordName = "a name well beyond the short-string buffer";
const std::string earlierName = "an earlier name, also beyond the short-string buffer";

template <typename Traits>
InputRecord fullRecord()
{
    InputRecord in;
    in.name = recordName;
    in.record.fid = 31;
    in.record.type = static_cast<VEXLOR_FEATURE_TYPES>(37);
    in.record.tipGroup = 41;
    in.record.area = 43.5;
    in.record.length = 47.5;
    in.record.formLength = 53.5;
    in.ids = {1, 2, 3, 4, 5};
    Traits::readDirection(in) = {0.0, 0.0, 1.0, 2.0};
    in.bBox = {1.0, 2.0, 3.0};
    return in;
}

template <typename Feature>
Feature featureWithValues()
{
    Feature feature;
    feature.setName(earlierName);
    feature.setFid(-8);
    feature.setIncludedFeatureIDS({7, 8});
    feature.setProcessingDirection({9.0});
    feature.setBBox({4.0});
    feature.addProcessingUnit(vexlotest::makeUnit(1));
    return feature;
}

void report(std::size_t points, const char* operation)
{
    std::printf("[ faults   ] %zu allocation failure points tried (%s)\n", points, operation);
}

// After a failed operation the feature is rebuilt, so that the heap holds what it held
// before the run and only a leak shows, when the operation changed it or left it holding
// more memory (a container that grew and then failed). A feature left as it was is kept: a
// rebuilt one may get blocks that the allocator sizes a little differently.
template <typename Feature>
void restore(std::optional<Feature>& target, const Feature& from, const vexlotest::HeapUse& heapBefore)
{
    const bool unchanged = snapshot(*target) == snapshot(from);
    if (unchanged && vexlotest::heapUse() == heapBefore)
        return;
    target.reset();
    target.emplace(from);
}

template <typename Traits>
class FeatureFaults : public ::testing::Test
{
};

using vexlotest::FeatureKinds;
TYPED_TEST_SUITE(FeatureFaults, FeatureKinds);

// Operations that build a feature: what they built is unwound, and the heap is as before.
TYPED_TEST(FeatureFaults, ConstructionFromARecordOrACopyLeaksNothing)
{
    using Feature = typename TypeParam::Feature;
    InputRecord in = fullRecord<TypeParam>();
    const VEXLOR_FEATURE& record = in.get();
    const Feature source = featureWithValues<Feature>();

    struct Case
    {
        const char* what;
        std::function<void()> construct;
    };
    const Case cases[] = {
        {"constructor from a record", [&] { Feature feature(record); }},
        {"copy constructor", [&] { Feature copy(source); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t points = vexlotest::forEachAllocationFailure(c.construct, [](std::size_t) {});
        // At least the name, the direction, the ids and the bounding box allocate.
        EXPECT_GE(points, 4u);
        report(points, c.what);
    }
}

// Reading a record is all or nothing: after a failure at any allocation the feature holds
// exactly what it held before, every member; after the run that succeeds it holds the full
// result. Read into a feature holding values (lists appended to) and into a default one.
TYPED_TEST(FeatureFaults, AFailedReadLeavesTheFeatureAsItWas)
{
    using Feature = typename TypeParam::Feature;
    InputRecord in = fullRecord<TypeParam>();
    // A direction longer than one block of its deque (64 values), read into an empty one:
    // the first value goes in before the block that fails is allocated.
    InputRecord longDirection = fullRecord<TypeParam>();
    for (int i = 0; i < 100; ++i)
        TypeParam::readDirection(longDirection).push_back(0.25 * i);
    Feature withoutDirection = featureWithValues<Feature>();
    withoutDirection.setProcessingDirection({});

    // The ids and the bounding box lack room for the record's values and allocate; the name
    // allocates only where the record's is longer than the room the feature's name has (the
    // earlier name is longer, a default feature's empty name has the short-string buffer);
    // whether the direction does depends on its deque's blocks.
    struct Case
    {
        const char* what;
        Feature before;
        const VEXLOR_FEATURE& record;
        std::size_t leastPoints;
    };
    const Case cases[] = {
        {"into a feature holding values", featureWithValues<Feature>(), in.get(), 2},
        {"into a default feature", Feature(), in.get(), 3},
        {"a long direction into a feature without one", withoutDirection, longDirection.get(), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VEXLOR_FEATURE& record = c.record;
        const auto before = snapshot(c.before);
        Feature complete(c.before);
        complete.getValuesFromVEXLOR_FEATURE(record);
        const auto after = snapshot(complete);
        ASSERT_FALSE(before == after);

        std::optional<Feature> target(c.before);
        vexlotest::HeapUse heapBefore;
        const std::size_t points = vexlotest::forEachAllocationFailure(
            [&] {
                heapBefore = vexlotest::heapUse();
                target->getValuesFromVEXLOR_FEATURE(record);
            },
            [&](std::size_t failAt) {
                EXPECT_EQ(before, snapshot(*target)) << "failing allocation " << failAt;
                restore(target, c.before, heapBefore);
            });
        EXPECT_GE(points, c.leastPoints);
        report(points, c.what);
        EXPECT_EQ(after, snapshot(*target));
    }
}

// The direction grows by whole blocks of its deque, wherever the values it holds end: read
// into directions of every length up to two blocks and more, a record's few values (pushed
// one by one) and its many (inserted at once) fail all or nothing at every allocation.
TYPED_TEST(FeatureFaults, AFailedReadLeavesADirectionOfAnyLengthAsItWas)
{
    using Feature = typename TypeParam::Feature;
    for (const std::size_t added : {std::size_t{3}, std::size_t{100}}) {
        InputRecord in = fullRecord<TypeParam>();
        TypeParam::readDirection(in).assign(added, 0.75);
        const VEXLOR_FEATURE& record = in.get();
        std::size_t points = 0;
        for (std::size_t held = 0; held <= 140; ++held) {
            Feature before = featureWithValues<Feature>();
            before.setProcessingDirection(std::deque<double>(held, -1.5));
            const auto expected = snapshot(before);
            std::optional<Feature> target(before);
            vexlotest::HeapUse heapBefore;
            points += vexlotest::forEachAllocationFailure(
                [&] {
                    heapBefore = vexlotest::heapUse();
                    target->getValuesFromVEXLOR_FEATURE(record);
                },
                [&](std::size_t failAt) {
                    ASSERT_EQ(expected, snapshot(*target))
                        << held << " values held, " << added << " read, failing allocation " << failAt;
                    restore(target, before, heapBefore);
                });
            ASSERT_EQ(held + added, target->processingDirection().size());
        }
        report(points, added == 3 ? "a few direction values into directions of every length"
                                  : "many direction values into directions of every length");
    }
}

// Copy assignment to a feature that already holds values: after a failure the feature is
// still a valid object (each member either as it was or copied, as the containers
// guarantee) and can be destroyed; after the run that succeeds it is the source's copy.
TYPED_TEST(FeatureFaults, AFailedAssignmentLeavesTheFeatureDestroyable)
{
    using Feature = typename TypeParam::Feature;
    InputRecord in = fullRecord<TypeParam>();
    const VEXLOR_FEATURE& record = in.get();
    const Feature earlier = featureWithValues<Feature>();
    Feature mutableEarlier(earlier);
    const std::vector<int> earlierIds = mutableEarlier.getIncludedFeatureids();
    const std::vector<double> earlierDirection = asVector(earlier.processingDirection());
    const std::vector<double> earlierBBox = mutableEarlier.getBBox();

    // The source of the assignment: larger lists than the target's, so it must allocate.
    Feature source(record);
    source.addProcessingUnit(vexlotest::makeUnit(2));
    source.addProcessingUnit(vexlotest::makeUnit(3));

    std::optional<Feature> target(earlier);
    vexlotest::HeapUse heapBefore;
    const std::size_t points = vexlotest::forEachAllocationFailure(
        [&] {
            heapBefore = vexlotest::heapUse();
            *target = source;
        },
        [&](std::size_t failAt) {
            {
                const std::vector<int> ids = target->getIncludedFeatureids();
                const std::vector<double> direction = asVector(target->processingDirection());
                const std::vector<double> bBox = target->getBBox();
                const std::string name = target->name();
                EXPECT_TRUE(ids == earlierIds || ids == in.ids) << "failing allocation " << failAt;
                EXPECT_TRUE(direction == earlierDirection || direction == TypeParam::readDirection(in))
                    << "failing allocation " << failAt;
                EXPECT_TRUE(bBox == earlierBBox || bBox == in.bBox) << "failing allocation " << failAt;
                EXPECT_TRUE(name == earlierName || name == recordName) << "failing allocation " << failAt;
            }
            restore(target, earlier, heapBefore);
        });
    EXPECT_GE(points, 3u);
    report(points, "copy assignment");
    EXPECT_EQ(snapshot(source), snapshot(*target));
}

} // namespace
