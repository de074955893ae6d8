#include "Records.h"

#include <VEXLOUtils/PATCHFEATURE.h>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using VEXLOUtils::PATCHFEATURE;
using vexlotest::InputRecord;
using vexlotest::WrittenRecord;

namespace {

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

    feature.setCutLength(3.14159265);
    feature.setFormLength(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ("Type: 2  Name: P7 ,Area: 3.5 ,CutLength: 3.14159 ,FormLength: nan\n", feature.print());
}

TEST(PATCHFEATURE, TrimCurvesAreTheIncludedFeatureIds)
{
    PATCHFEATURE feature;
    feature.setIncludedTrimCurves({4, 5});
    EXPECT_EQ((std::vector<int>{4, 5}), feature.getIncludedFeatureids());
    feature.setIncludedFeatureIDS({9});
    EXPECT_EQ(std::vector<int>{9}, feature.includedTrimCurves());
}

TEST(PATCHFEATURE, ComparesByFeatureIdOnly)
{
    PATCHFEATURE a;
    PATCHFEATURE b;
    b.setName("other");
    b.setCutLength(5);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    b.setFid(-1);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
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
    out->reserved1 = 7.5;
    out->reserved2 = -3.0;
    feature.convertToVEXLOR_FEATURE(out.get());
    EXPECT_EQ(7.5, out->reserved1);
    EXPECT_EQ(-3.0, out->reserved2);
    EXPECT_EQ(10.5, out->length);
    EXPECT_EQ(2.25, out->formLength);
    EXPECT_EQ(5, out->type);
    EXPECT_EQ(0u, out->numLineDirection);
    EXPECT_EQ(nullptr, out->lineDirection);
    EXPECT_EQ(0u, out->numBBox);
    EXPECT_EQ(nullptr, out->bBox);
}

TEST(PATCHFEATURE, ReadsThePatchDirectionOnly)
{
    InputRecord in;
    in.lineDirection = {0, 0, 1.0};
    PATCHFEATURE feature(in.get());
    EXPECT_TRUE(feature.processingDirection().empty());
}

TEST(PATCHFEATURE, RoundTripsThroughARecord)
{
    InputRecord in;
    in.name = "P\x80 9";
    in.record.fid = 77;
    in.record.type = static_cast<VEXLOR_FEATURE_TYPES>(std::numeric_limits<std::int32_t>::max());
    in.record.length = 12.0;
    in.record.formLength = 4.0;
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
    feature.setName("changed");
    for (PATCHFEATURE* other : {&copy, &assigned}) {
        EXPECT_EQ("P", other->name());
        EXPECT_EQ(2.0, other->formLength());
        EXPECT_EQ(std::deque<double>{1.0}, other->processingDirection());
        EXPECT_EQ(1u, other->getProcessingUnitVector().size());
    }
}

} // namespace
