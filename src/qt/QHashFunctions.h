#ifndef VEXLOUTILS_QHASHFUNCTIONS_H
#define VEXLOUTILS_QHASHFUNCTIONS_H

// An include guard rather than #pragma once: a host that defines qHash for the features itself
// can test VEXLOUTILS_QHASHFUNCTIONS_H to leave its own definitions out.

#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>
#include <VEXLOUtils/QtFlavour.h>

#include <QtCore/qhashfunctions.h>

/// @file
/// qHash() for both features, so that they can be keys of a QHash or members of a QSet; opt in
/// (included by <VEXLOUtils/QtMetaTypes.h>, not by <VEXLOUtils/VEXLOUtils.h>).
///
/// Two features are equal when their feature ids are (their operator==), so the hash is that
/// of the feature id alone: equal features hash alike whatever else they hold.
/// @code
///   #include <VEXLOUtils/QHashFunctions.h>
///
///   QSet<VEXLOUtils::LINEFEATURE> lines;
///   VEXLOUtils::LINEFEATURE line;
///   line.setFid(17);
///   lines.insert(line);
///   VEXLOUtils::LINEFEATURE renamed = line;
///   renamed.setName("another name");
///   bool found = lines.contains(renamed);   // true: the same feature id
/// @endcode

namespace VEXLOUtils {

/// What qHash() returns for the Qt major at hand: `uint` with Qt 5, `size_t` with Qt 6.
using QtHashValue = decltype(::qHash(0, 0u));

/// The hash of the feature id, which is all that operator== compares.
inline QtHashValue qHash(const LINEFEATURE& line, QtHashValue seed = 0) noexcept
{
    return ::qHash(line.getFid(), seed);
}

/// The hash of the feature id, which is all that operator== compares.
inline QtHashValue qHash(const PATCHFEATURE& patch, QtHashValue seed = 0) noexcept
{
    return ::qHash(patch.getFid(), seed);
}

} // namespace VEXLOUtils

#endif // VEXLOUTILS_QHASHFUNCTIONS_H
