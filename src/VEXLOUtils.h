#pragma once

// Everything a host needs from VEXLOUtils in one include:
//   #include <VEXLOUtils/VEXLOUtils.h>
// The Qt metatypes are opt-in: <VEXLOUtils/QtMetaTypes.h>.

#include <VEXLOUtils/VEXLOR_FEATURE.h>
#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>
#include <VEXLOUtils/Stage.h>
#include <VEXLOUtils/DrawingStage.h>
#include <VEXLOUtils/StageListModel.h>
#include <VEXLOUtils/DisplayState.h>
#include <VEXLOUtils/VersionData.h>
#include <VEXLOUtils/QDataStreamOperators.h>
#include <VEXLOUtils/QDebugOperators.h>
