// Allocation failure while a record is read into a feature and while features are copied,
// for every allocation in turn: std::bad_alloc reaches the caller, nothing leaks, and the
// feature the operation worked on can still be destroyed.

#include "AllocationFaults.h"
#include "FeatureKinds.h"
#include "Records.h"

#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace VEXLOUtils;
using vexlotest::InputRecord;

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
    in.record.tipGroup = 4;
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

template <typename T>
std::vector<T> joined(std::vector<T> front, const std::vector<T>& back)
{
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

template <typename Sequence>
std::vector<double> asVector(const Sequence& values)
{
    return std::vector<double>(values.begin(), values.end());
}

void report(std::size_t points, const char* operation)
{
    std::printf("[ faults   ] %zu allocation failure points tried (%s)\n", points, operation);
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

// Operations on a feature that already holds values: after a failure the feature is still a
// valid object (each list is either as it was or complete, as the containers guarantee)
// and can be destroyed; after the run that succeeds it holds the full result.
TYPED_TEST(FeatureFaults, ReadingIntoOrAssigningToAFeatureLeavesItDestroyable)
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

    struct Case
    {
        const char* what;
        std::function<void(Feature&)> operation;
        // The feature's lists and name after a complete run.
        std::vector<int> ids;
        std::vector<double> direction;
        std::vector<double> bBox;
        std::string name;
    };
    const Case cases[] = {
        {"getValuesFromVEXLOR_FEATURE into a feature holding values",
         [&](Feature& target) { target.getValuesFromVEXLOR_FEATURE(record); },
         joined(earlierIds, in.ids), joined(earlierDirection, TypeParam::readDirection(in)),
         joined(earlierBBox, in.bBox), recordName},
        {"copy assignment", [&](Feature& target) { target = source; },
         in.ids, TypeParam::readDirection(in), in.bBox, recordName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<Feature> target(earlier);
        const std::size_t points = vexlotest::forEachAllocationFailure(
            [&] { c.operation(*target); },
            [&](std::size_t failAt) {
                const std::vector<int> ids = target->getIncludedFeatureids();
                const std::vector<double> direction = asVector(target->processingDirection());
                const std::vector<double> bBox = target->getBBox();
                const std::string name = target->name();
                EXPECT_TRUE(ids == earlierIds || ids == c.ids) << "failing allocation " << failAt;
                EXPECT_TRUE(direction == earlierDirection || direction == c.direction)
                    << "failing allocation " << failAt;
                EXPECT_TRUE(bBox == earlierBBox || bBox == c.bBox) << "failing allocation " << failAt;
                EXPECT_TRUE(name == earlierName || name == c.name) << "failing allocation " << failAt;
                // Destroyed and rebuilt alike, so the heap holds what it held before the run.
                target.reset();
                target.emplace(earlier);
            });
        EXPECT_GE(points, 3u);
        report(points, c.what);

        EXPECT_EQ(c.ids, target->getIncludedFeatureids());
        EXPECT_EQ(c.direction, asVector(target->processingDirection()));
        EXPECT_EQ(c.bBox, target->getBBox());
        EXPECT_EQ(c.name, target->name());
        EXPECT_EQ(record.fid, target->getFid());
    }
}

} // namespace
