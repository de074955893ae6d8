#ifndef VEXLOUTILS_QTMETATYPES_H
#define VEXLOUTILS_QTMETATYPES_H

// An include guard rather than #pragma once: a host that declares some of these metatypes
// itself can test VEXLOUTILS_QTMETATYPES_H to leave its own declarations out.

#include <VEXLOUtils/DisplayState.h>
#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>
#include <VEXLOUtils/Stage.h>
#include <VEXLOUtils/VersionData.h>

#include <QMetaType>

#include <boost/shared_ptr.hpp>

/// @file
/// Qt metatypes of the value classes, for QVariant, item models and queued signals; opt in.
///
/// Not included by <VEXLOUtils/VEXLOUtils.h>, so a host that declares these metatypes itself
/// keeps compiling unchanged. A host that includes this header as well guards its own
/// declarations with `#ifndef VEXLOUTILS_QTMETATYPES_H`. Declared: VEXLOUtils::LINEFEATURE,
/// VEXLOUtils::PATCHFEATURE, VEXLOUtils::VersionData and boost::shared_ptr<VEXLOUtils::Stage>;
/// with Qt 6 also DisplayState, which Qt 5 cannot hold as it has no default constructor
/// (`VEXLOUTILS_HAS_DISPLAYSTATE_METATYPE` is then defined).
/// @code
///   #include <VEXLOUtils/QtMetaTypes.h>
///
///   QVariant value = QVariant::fromValue(line);          // a VEXLOUtils::LINEFEATURE
///   VEXLOUtils::LINEFEATURE back = value.value<VEXLOUtils::LINEFEATURE>();
///   VEXLOUtils::registerMetaTypes();  // before connecting by SIGNAL()/SLOT() text
/// @endcode

Q_DECLARE_METATYPE(VEXLOUtils::LINEFEATURE)
Q_DECLARE_METATYPE(VEXLOUtils::PATCHFEATURE)
Q_DECLARE_METATYPE(VEXLOUtils::VersionData)
Q_DECLARE_METATYPE(boost::shared_ptr<VEXLOUtils::Stage>)
#if QT_VERSION_MAJOR >= 6
#define VEXLOUTILS_HAS_DISPLAYSTATE_METATYPE 1
Q_DECLARE_METATYPE(DisplayState)
#endif

namespace VEXLOUtils {

/// Registers the metatypes above by name, which queued connections made from SIGNAL() and
/// SLOT() texts need; connections to member-function pointers and QVariant do without.
inline void registerMetaTypes()
{
    qRegisterMetaType<LINEFEATURE>();
    qRegisterMetaType<PATCHFEATURE>();
    qRegisterMetaType<VersionData>();
    qRegisterMetaType<boost::shared_ptr<Stage>>();
#ifdef VEXLOUTILS_HAS_DISPLAYSTATE_METATYPE
    qRegisterMetaType<DisplayState>();
#endif
}

} // namespace VEXLOUtils

#endif // VEXLOUTILS_QTMETATYPES_H
