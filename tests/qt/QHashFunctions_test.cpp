// qHash for both features: equal features (the same feature id) hash alike whatever else they
// hold, so QSet and QHash find a feature by its id.

#include "FilledValues.h"

#include <VEXLOUtils/QHashFunctions.h>

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

namespace {

template <typename Feature>
void expectHashFollowsTheFeatureId(const char* what, Feature filled, Feature other)
{
    // `renamed` equals `filled` (same id) but holds other values; `other` has another id.
    Feature renamed = other;
    renamed.setFid(filled.getFid());
    ASSERT_TRUE(filled == renamed) << what;
    ASSERT_FALSE(filled == other) << what;
    for (const VEXLOUtils::QtHashValue seed : {VEXLOUtils::QtHashValue(0), VEXLOUtils::QtHashValue(0x9e3779b9u)}) {
        EXPECT_EQ(qHash(filled, seed), qHash(renamed, seed)) << what << " seed " << seed;
        EXPECT_NE(qHash(filled, seed), qHash(other, seed)) << what << " seed " << seed;
    }
    QSet<Feature> set{filled, other};
    set.insert(renamed);
    EXPECT_EQ(2, set.size()) << what;
    EXPECT_TRUE(set.contains(renamed)) << what;
    QHash<Feature, int> hash;
    hash.insert(filled, 1);
    hash.insert(other, 2);
    hash.insert(renamed, 3); // replaces the value of the equal key
    EXPECT_EQ(2, hash.size()) << what;
    EXPECT_EQ(3, hash.value(filled)) << what;
    EXPECT_EQ(2, hash.value(other)) << what;
}

TEST(QHashFunctions, HashTheFeatureIdAsOperatorEqualsCompares)
{
    VEXLOUtils::LINEFEATURE otherLine(7.5, "other line", VEXLOR_FEATURE_TYPE_LINE);
    otherLine.setFid(-41);
    expectHashFollowsTheFeatureId("line", vexlotest::filledLine(), otherLine);
    VEXLOUtils::PATCHFEATURE otherPatch;
    otherPatch.setName("other patch");
    otherPatch.setArea(3.25);
    otherPatch.setFid(42000);
    expectHashFollowsTheFeatureId("patch", vexlotest::filledPatch(), otherPatch);
}

} // namespace
