#pragma once

/// @file
/// QDataStream operators for the value classes, for the clipboard, drag and drop, undo
/// commands and QSettings values.
///
/// Each value is written in a format of this library's own: a four-byte class tag, a format
/// version, then every member, lists and texts with their counts (docs/stream-format.md
/// gives it byte by byte). The bytes are the same whatever the stream's version, byte order
/// and floating-point precision, on Qt 5 and Qt 6, on 32- and 64-bit hosts; doubles travel
/// bit for bit. A processing unit's `text` pointer means nothing in another process: its six
/// words travel, and a unit read back has a null `text`.
///
/// Reading treats the stream as bad input. A truncated stream sets ReadPastEnd; a wrong tag,
/// an unknown version, a count with its top bit set or a flag other than 0 or 1 sets
/// ReadCorruptData. Lists grow as their elements arrive, never by what a count claims, and
/// the target is assigned only when the whole value has been read: on any failure it keeps
/// every value it had. A stream whose status is not Ok is neither read nor written.
///
/// A stage's stream operators, of a VEXLOUtils::Stage and of a boost::shared_ptr to one (in a
/// QVariant too), are declared in <VEXLOUtils/Stage.h>: they write the stage's stream form,
/// and read it back into a stage or as a new one.
///
/// @code
///   QByteArray bytes;
///   QDataStream out(&bytes, QIODevice::WriteOnly);
///   out << line;
///   // ... in the other process:
///   QDataStream in(bytes);
///   VEXLOUtils::LINEFEATURE copy;
///   in >> copy;
///   if (in.status() != QDataStream::Ok)
///       return; // copy is as it was
/// @endcode

#include <VEXLOUtils/DisplayState.h>
#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>
#include <VEXLOUtils/QtFlavour.h>
#include <VEXLOUtils/VersionData.h>
#include <VEXLOUtils/vexloutils_export.h>

#include <QDataStream>

namespace VEXLOUtils {

/// Writes every member of the line feature, each unit as its six words.
VEXLOUTILS_EXPORT QDataStream& operator<<(QDataStream& stream, const LINEFEATURE& feature);
/// Reads a line feature written by operator<<(); on failure the stream's status says why and
/// `feature` is unchanged. Units read back have a null `text`.
VEXLOUTILS_EXPORT QDataStream& operator>>(QDataStream& stream, LINEFEATURE& feature);

/// Writes every member of the patch feature, each unit as its six words.
VEXLOUTILS_EXPORT QDataStream& operator<<(QDataStream& stream, const PATCHFEATURE& feature);
/// Reads a patch feature written by operator<<(); on failure the stream's status says why and
/// `feature` is unchanged. Units read back have a null `text`.
VEXLOUTILS_EXPORT QDataStream& operator>>(QDataStream& stream, PATCHFEATURE& feature);

/// Writes the five texts of the version data.
VEXLOUTILS_EXPORT QDataStream& operator<<(QDataStream& stream, const VersionData& version);
/// Reads version data written by operator<<(), which may come from another build of the
/// library; on failure the stream's status says why and `version` is unchanged.
VEXLOUTILS_EXPORT QDataStream& operator>>(QDataStream& stream, VersionData& version);

} // namespace VEXLOUtils

/// Writes the eight values of the display state, out-of-range ones included.
VEXLOUTILS_EXPORT QDataStream& operator<<(QDataStream& stream, const DisplayState& state);
/// Reads a display state written by operator<<(); on failure the stream's status says why and
/// `state` is unchanged.
VEXLOUTILS_EXPORT QDataStream& operator>>(QDataStream& stream, DisplayState& state);
