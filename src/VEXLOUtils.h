#pragma once

// Everything a host needs from VEXLOUtils in one include:
//   #include <VEXLOUtils/VEXLOUtils.h>

#include "VEXLOR_FEATURE.h"
#include "LINEFEATURE.h"
#include "PATCHFEATURE.h"
#include "Stage.h"
#include "DrawingStage.h"
#include "DisplayState.h"
#include "VersionData.h"
