#pragma once

// The stream operators of the feature records, built again with each of the library's
// non-standard means switched to its standard form (stream_means_variant.cpp), one shared
// library per build, each reached through the table its one exported function returns.

#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>

#include <QDataStream>

namespace vexlobench {

struct StreamMeans
{
    void (*writeLine)(QDataStream& stream, const VEXLOUtils::LINEFEATURE& feature);
    void (*readLine)(QDataStream& stream, VEXLOUtils::LINEFEATURE& feature);
    void (*writePatch)(QDataStream& stream, const VEXLOUtils::PATCHFEATURE& feature);
    void (*readPatch)(QDataStream& stream, VEXLOUtils::PATCHFEATURE& feature);
};

} // namespace vexlobench

extern "C" {
const vexlobench::StreamMeans* vexlobench_stream_means_shipped();
const vexlobench::StreamMeans* vexlobench_stream_means_writes();
const vexlobench::StreamMeans* vexlobench_stream_means_reads();
}
