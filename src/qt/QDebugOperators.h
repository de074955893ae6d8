#pragma once

#include <VEXLOUtils/DisplayState.h>
#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>
#include <VEXLOUtils/Stage.h>
#include <VEXLOUtils/VersionData.h>
#include <VEXLOUtils/vexloutils_export.h>

#include <QDebug>

/// @file
/// QDebug operators for the value classes and for stages, included by <VEXLOUtils/VEXLOUtils.h>.
///
/// Each writes one line and leaves the object as it is. Like Qt's own operators they keep the
/// caller's stream settings (QDebugStateSaver): the line reads the same with or without
/// nospace(), which only decides whether a blank follows it, and texts are converted as
/// Latin-1 and quoted and escaped as QDebug writes a QString, or written as they are after
/// noquote(). Doubles appear as QDebug writes them (six significant digits).
/// @code
///   VEXLOUtils::LINEFEATURE line(100.25, "L1", LINE);
///   qDebug() << line;
///   // VEXLOUtils::LINEFEATURE(fid: 0, name: "L1", type: 7, area: 0, length: 100.25,
///   //   cutableFromZ: true, tipGroup: 0, includedFeatureIds: (), processingUnits: 0,
///   //   processingDirection: (), bBox: ())              (on one line)
///   VEXLOUtils::Stage stage("OP20");
///   qDebug().noquote() << &stage;
///   // VEXLOUtils::Stage(0x5581c2a0, label: OP 20, stageID: 0, ...)
/// @endcode

namespace VEXLOUtils {

/// `VEXLOUtils::LINEFEATURE(fid: ..., name: ..., ...)`: every member in the order of the
/// example above, lists in parentheses and the processing units as their count.
VEXLOUTILS_EXPORT QDebug operator<<(QDebug debug, const LINEFEATURE& line);
/// `VEXLOUtils::PATCHFEATURE(fid: ..., name: ..., type: ..., area: ..., cutLength: ...,
/// formLength: ..., tipGroup: ..., includedFeatureIds: (...), processingUnits: <count>,
/// processingDirection: (...), bBox: (...))`.
VEXLOUTILS_EXPORT QDebug operator<<(QDebug debug, const PATCHFEATURE& patch);
/// `VEXLOUtils::VersionData(programName: ..., currentPackage: ..., revision: ...,
/// compileDate: ..., compileTime: ...)`, the blanks of the texts kept.
VEXLOUTILS_EXPORT QDebug operator<<(QDebug debug, const VersionData& version);
/// A stage by pointer, as Qt writes a QObject: the class name of its meta-object (so a
/// DrawingStage says so), the address, the object name if it has one, then its properties:
/// `VEXLOUtils::Stage(0x..., objectName: ..., label: ..., stageID: ..., stageType: ...,
/// typeString: ..., description: ..., tippingVector: (...), toolLength: ..., toolHeight: ...,
/// toolWidth: ..., allowedOperationTypes: (...), costPropertyCount: ...)`. A null pointer
/// writes `VEXLOUtils::Stage(0x0)`, as Qt writes `QObject(0x0)`.
VEXLOUTILS_EXPORT QDebug operator<<(QDebug debug, const Stage* stage);

} // namespace VEXLOUtils

/// `DisplayState(pressDirection: ..., pressOrigin: ..., processFlowDirection: ...,
/// camDirections: ..., features: ..., allOPs: ..., labels: ..., colourStyle: ...)`: the eight
/// values as stored, out-of-range ones included.
VEXLOUTILS_EXPORT QDebug operator<<(QDebug debug, const DisplayState& state);
