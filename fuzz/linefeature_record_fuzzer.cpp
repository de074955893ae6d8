// A record built from the input, read into a LINEFEATURE and written back.

#include "FeatureRecordFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vexlofuzz::runRecordRoundTrip<vexlofuzz::LineKind>(data, size);
    return 0;
}
