#pragma once

// Features and stages in which every member holds a value no other member holds, texts with
// quotes, backslashes, control bytes and bytes above 127, for the Qt convention tests.

#include "Records.h"
#include "StageSupport.h"

#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>
#include <VEXLOUtils/Stage.h>

#include <boost/make_shared.hpp>

#include <string>

namespace vexlotest {

/// fid 41, name `Edge "A"\` and 0xE9, type 3, area 2.5, length 100.25, not cutable from Z,
/// tip group 6, ids 11 and -12, two units, direction 0.5 -0.25 1, bounding box -3 4.75.
inline VEXLOUtils::LINEFEATURE filledLine()
{
    InputRecord in;
    in.name = "Edge \"A\"\\\xe9";
    in.ids = {11, -12};
    in.lineDirection = {0.5, -0.25, 1.0};
    in.bBox = {-3.0, 4.75};
    in.record.fid = 41;
    in.record.type = static_cast<VEXLOR_FEATURE_TYPES>(3);
    in.record.tipGroup = 6;
    in.record.length = 100.25;
    in.record.area = 2.5;
    VEXLOUtils::LINEFEATURE line(in.get());
    line.setCutableFromZ(false);
    line.addProcessingUnit({1, 2, 3, nullptr, 4, 5, 6});
    line.addProcessingUnit({7, 8, 9, nullptr, 10, 11, 12});
    return line;
}

/// fid 52, name "P7" and a line break, type 2, area 3.5, cut length 10.5, form length 2.25,
/// tip group 9, id 21, one unit, direction -0 0.125, no bounding box.
inline VEXLOUtils::PATCHFEATURE filledPatch()
{
    InputRecord in;
    in.name = "P7\n";
    in.ids = {21};
    in.patchDirection = {-0.0, 0.125};
    in.record.fid = 52;
    in.record.type = static_cast<VEXLOR_FEATURE_TYPES>(2);
    in.record.tipGroup = 9;
    in.record.length = 10.5;
    in.record.formLength = 2.25;
    in.record.area = 3.5;
    VEXLOUtils::PATCHFEATURE patch(in.get());
    patch.addProcessingUnit({13, 14, 15, nullptr, 16, 17, 18});
    return patch;
}

/// Label "Stufe" 0xE9 " 20", id -41, type 6, type string "Zieh" NUL "en", description 0xFF
/// ` und \ "b"`, tipping vector 0.5 -0 3.25, tool 101.5 x -2.75 x 7.125, allowed types
/// "key_draw" and "Tr" 0xFC "m", two cost properties that count their clones in `clones`.
inline void fillStage(VEXLOUtils::Stage& stage, int* clones)
{
    stage.setLabel("Stufe\xe9" "20");
    stage.setStageID(-41);
    stage.setStageType(6);
    stage.setTypeString(std::string("Zieh\0en", 7));
    std::string description = "\xff und \\ \"b\"";
    stage.setDescription(description);
    stage.setTippingVector({0.5, -0.0, 3.25});
    stage.setToolLength(101.5);
    stage.setToolHeight(-2.75);
    stage.setToolWidth(7.125);
    stage.SetAllowedOperationTypes({"key_draw", "Tr\xfcm"});
    stage.AddCostProperty(boost::make_shared<CountingProperty>("material", 12.0, clones));
    stage.AddCostProperty(boost::make_shared<CountingProperty>("press", 13.0, clones));
}

} // namespace vexlotest
