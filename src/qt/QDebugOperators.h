#pragma once

#include <VEXLOUtils/DisplayState.h>
#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>
#include <VEXLOUtils/QtFlavour.h>
#include <VEXLOUtils/Stage.h>
#include <VEXLOUtils/VersionData.h>
#include <VEXLOUtils/vexloutils_export.h>

#include <QDebug>

#include <boost/shared_ptr.hpp>

/// @file
/// QDebug operators for the value classes and for stages, included by <VEXLOUtils/VEXLOUtils.h>.
///
/// Each writes one line and leaves the object as it is. Like Qt's own operators they keep the
/// caller's stream settings (QDebugStateSaver): the line reads the same with or without
/// nospace(), which only decides whether a blank follows it, and texts are converted as
/// QString::fromStdString converts them (UTF-8; a byte that is not UTF-8 shows as U+FFFD) and
/// quoted and escaped as QDebug writes a QString, or written as they are after noquote(). Doubles appear as QDebug writes them (six significant digits).
/// @code
///   VEXLOUtils::LINEFEATURE line(100.25, "L1", VEXLOR_FEATURE_TYPE_LINE);
///   qDebug() << line;
///   // VEXLOUtils::LINEFEATURE(fid: 0, name: "L1", type: 7, area: 0, length: 100.25,
///   //   cutableFromZ: true, tipGroup: 0, includedFeatureIds: (), processingUnits: 0,
///   //   processingDirection: (), bBox: ())              (on one line)
///   auto stage = boost::make_shared<VEXLOUtils::Stage>("OP20");
///   qDebug().noquote() << stage;
///   // VEXLOUtils::Stage(0x5581c2a0, label: OP 20, stageID: 0, ...)
/// @endcode

namespace VEXLOUtils {

/// The line feature's class name, then every member as `name: value` in parentheses, as in the
/// example above: lists as `(a, b)`, the processing units as their count.
VEXLOUTILS_EXPORT QDebug operator<<(QDebug debug, const LINEFEATURE& line);
/// The patch feature's class name, then id, name, type, area, cut length, form length, tip
/// group, included ids, the number of processing units, direction and bounding box.
VEXLOUTILS_EXPORT QDebug operator<<(QDebug debug, const PATCHFEATURE& patch);
/// The class name, then program name, package, revision, build date and build time, the
/// blanks of the texts kept.
VEXLOUTILS_EXPORT QDebug operator<<(QDebug debug, const VersionData& version);
/// A stage by pointer, as Qt writes a QObject: the class name of its meta-object (so a
/// drawing stage says it is one), the address, the object name if it has one, then the
/// stage's properties (see Stage) by name, a drawing stage's `drawingTypeValue` and
/// `drawingTypeString` last. A null pointer writes `VEXLOUtils::Stage(0x0)`, as Qt writes
/// `QObject(0x0)`.
VEXLOUTILS_EXPORT QDebug operator<<(QDebug debug, const Stage* stage);
// The operator for boost::shared_ptr<Stage> is declared in Stage.h, beside the type.

} // namespace VEXLOUtils

/// The class name, then the eight values as stored, out-of-range ones included, in member
/// order: press direction, press origin, process flow direction, cam directions, features,
/// all operations, labels and colour style.
VEXLOUTILS_EXPORT QDebug operator<<(QDebug debug, const DisplayState& state);
