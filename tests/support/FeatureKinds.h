#pragma once

// What differs between the two feature classes as far as a record is concerned, so that a
// typed test covers both: which direction array the class reads, and its length.

#include "Records.h"

#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vexlotest {

struct LineKind
{
    using Feature = VEXLOUtils::LINEFEATURE;
    /// A line reads and writes the line direction and writes the patch direction too.
    static constexpr bool isLine = true;
    static std::vector<double>& readDirection(InputRecord& in) { return in.lineDirection; }
    static std::uint32_t& readCount(VEXLOR_FEATURE& record) { return record.numLineDirection; }
    static double*& readArray(VEXLOR_FEATURE& record) { return record.lineDirection; }
    static double length(const Feature& feature) { return feature.length(); }
    static void setLength(Feature& feature, double length) { feature.setLength(length); }
};

struct PatchKind
{
    using Feature = VEXLOUtils::PATCHFEATURE;
    /// A patch reads and writes only the patch direction.
    static constexpr bool isLine = false;
    static std::vector<double>& readDirection(InputRecord& in) { return in.patchDirection; }
    static std::uint32_t& readCount(VEXLOR_FEATURE& record) { return record.numPatchDirection; }
    static double*& readArray(VEXLOR_FEATURE& record) { return record.patchDirection; }
    static double length(const Feature& feature) { return feature.cutLength(); }
    static void setLength(Feature& feature, double length) { feature.setCutLength(length); }
};

using FeatureKinds = ::testing::Types<LineKind, PatchKind>;

} // namespace vexlotest
