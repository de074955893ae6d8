// A record built from the input, read into a PATCHFEATURE and written back.

#include "FeatureRecordFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vexlofuzz::runRecordRoundTrip<vexlofuzz::PatchKind>(data, size);
    return 0;
}
