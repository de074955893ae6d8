#pragma once

// Everything a host needs from VEXLOUtils in one include:
//   #include <VEXLOUtils/VEXLOUtils.h>

#include <VEXLOUtils/VEXLOR_FEATURE.h>
#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>
#include <VEXLOUtils/Stage.h>
#include <VEXLOUtils/DrawingStage.h>
#include <VEXLOUtils/DisplayState.h>
#include <VEXLOUtils/VersionData.h>
#include <VEXLOUtils/QDataStreamOperators.h>
