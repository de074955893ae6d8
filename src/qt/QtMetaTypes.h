#ifndef VEXLOUTILS_QTMETATYPES_H
#define VEXLOUTILS_QTMETATYPES_H

// An include guard rather than #pragma once: a host that declares some of these metatypes
// itself can test VEXLOUTILS_QTMETATYPES_H to leave its own declarations out.

#include <VEXLOUtils/DisplayState.h>
#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>
#include <VEXLOUtils/QDataStreamOperators.h>
#include <VEXLOUtils/QDebugOperators.h>
#include <VEXLOUtils/QHashFunctions.h>
#include <VEXLOUtils/QtFlavour.h>
#include <VEXLOUtils/Stage.h>
#include <VEXLOUtils/VersionData.h>

#include <QDataStream>
#include <QMetaType>

#include <boost/shared_ptr.hpp>

/// @file
/// Qt metatypes of the value classes, for QVariant, QSettings, item models and queued
/// signals; opt in.
///
/// Not included by <VEXLOUtils/VEXLOUtils.h>, so a host that declares these metatypes itself
/// keeps compiling unchanged. A host that includes this header as well guards its own
/// declarations with `#ifndef VEXLOUTILS_QTMETATYPES_H`. Declared: VEXLOUtils::LINEFEATURE,
/// VEXLOUtils::PATCHFEATURE, VEXLOUtils::VersionData and boost::shared_ptr<VEXLOUtils::Stage>.
///
/// The QDataStream and QDebug operators of the values are in sight wherever this header is:
/// with Qt 6 a metatype takes its stream and debug support from what the file that first
/// uses it sees, so every file of a host gets the same metatype, and a value in a QVariant
/// goes into a QSettings file or a QDataStream and comes back. With Qt 5,
/// VEXLOUtils::registerMetaTypes() registers those operators, which Qt 5 needs before a
/// QVariant of ours is written or read.
///
/// A QVariant holding a boost::shared_ptr<VEXLOUtils::Stage> is written as the stage's stream
/// form and reads back as a new stage of the same kind; an empty pointer sets
/// QDataStream::WriteFailed (the operators are declared in <VEXLOUtils/Stage.h>).
///
/// DisplayState has no default constructor, which a QVariant needs to read a value back, so it
/// is not a metatype: with either Qt, putting it into a QVariant does not compile. Store its
/// bytes instead (see the reference, "Qt hosts").
/// @code
///   #include <VEXLOUtils/QtMetaTypes.h>
///
///   VEXLOUtils::registerMetaTypes();  // at start-up: QSettings, streams, SIGNAL()/SLOT()
///   VEXLOUtils::LINEFEATURE line(100.25, "L1", VEXLOR_FEATURE_TYPE_LINE);
///   QVariant value = QVariant::fromValue(line);
///   VEXLOUtils::LINEFEATURE back = value.value<VEXLOUtils::LINEFEATURE>();
/// @endcode

Q_DECLARE_METATYPE(VEXLOUtils::LINEFEATURE)
Q_DECLARE_METATYPE(VEXLOUtils::PATCHFEATURE)
Q_DECLARE_METATYPE(VEXLOUtils::VersionData)
Q_DECLARE_METATYPE(boost::shared_ptr<VEXLOUtils::Stage>)

namespace VEXLOUtils {

/// Registers the metatypes above by name, which reading a QVariant back from a QSettings file
/// or a QDataStream needs, as do queued connections made from SIGNAL() and SLOT() texts; with
/// Qt 5 it also registers their QDataStream and QDebug operators. Call it once before any of
/// these, for instance in main(); calling it again does no harm.
inline void registerMetaTypes()
{
    qRegisterMetaType<LINEFEATURE>();
    qRegisterMetaType<PATCHFEATURE>();
    qRegisterMetaType<VersionData>();
    qRegisterMetaType<boost::shared_ptr<Stage>>();
#if QT_VERSION_MAJOR < 6
    qRegisterMetaTypeStreamOperators<LINEFEATURE>();
    qRegisterMetaTypeStreamOperators<PATCHFEATURE>();
    qRegisterMetaTypeStreamOperators<VersionData>();
    qRegisterMetaTypeStreamOperators<boost::shared_ptr<Stage>>();
    QMetaType::registerDebugStreamOperator<LINEFEATURE>();
    QMetaType::registerDebugStreamOperator<PATCHFEATURE>();
    QMetaType::registerDebugStreamOperator<VersionData>();
#endif
}

} // namespace VEXLOUtils

#endif // VEXLOUTILS_QTMETATYPES_H
