// One build of the feature records' stream operators (the library's own sources, compiled
// into this benchmark library with the switches its target sets), behind one exported table.
// The library's copies stay local to it (stream_means.map), so its calls bind to these.

#include "stream_means.h"

#include <VEXLOUtils/QDataStreamOperators.h>

#define VEXLO_MEANS_ENTRY_OF(variant) vexlobench_stream_means_##variant
#define VEXLO_MEANS_ENTRY(variant) VEXLO_MEANS_ENTRY_OF(variant)

extern "C" __attribute__((visibility("default"))) const vexlobench::StreamMeans* VEXLO_MEANS_ENTRY(VEXLO_MEANS_VARIANT)()
{
    static const vexlobench::StreamMeans means{
        [](QDataStream& stream, const VEXLOUtils::LINEFEATURE& feature) { stream << feature; },
        [](QDataStream& stream, VEXLOUtils::LINEFEATURE& feature) { stream >> feature; },
        [](QDataStream& stream, const VEXLOUtils::PATCHFEATURE& feature) { stream << feature; },
        [](QDataStream& stream, VEXLOUtils::PATCHFEATURE& feature) { stream >> feature; },
    };
    return &means;
}
