// The C interface beside the C++ calls it wraps, both called across the library boundary as
// a host calls them, and its list transfers beside a memcpy of the same bytes.
//
// Names are capi_<what>/<side>[/<n>]; scripts/bench-table.py pairs the sides by those names.

#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/vexlo_c.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

constexpr std::size_t listSize = 100000;

// A scalar accessor: the C call with its checks, and the C++ accessor it wraps.
void scalarC(benchmark::State& state)
{
    vexlo_line_feature* line = nullptr;
    if (vexlo_line_feature_create(&line) != VEXLO_OK || vexlo_line_feature_set_fid(line, 42) != VEXLO_OK)
        state.SkipWithError("no line feature");
    int32_t fid = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(line);
        vexlo_line_feature_fid(line, &fid);
        benchmark::DoNotOptimize(fid);
    }
    vexlo_line_feature_destroy(line);
}

void scalarCpp(benchmark::State& state)
{
    VEXLOUtils::LINEFEATURE line;
    line.setFid(42);
    VEXLOUtils::LINEFEATURE* pointer = &line;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pointer);
        int fid = pointer->getFid();
        benchmark::DoNotOptimize(fid);
    }
}

std::vector<int32_t> ids()
{
    std::vector<int32_t> values(listSize);
    std::iota(values.begin(), values.end(), -5000);
    return values;
}

// 100,000 ids out of a feature into the host's buffer, and the memcpy of the same bytes.
void listOutC(benchmark::State& state)
{
    const std::vector<int32_t> values = ids();
    vexlo_line_feature* line = nullptr;
    if (vexlo_line_feature_create(&line) != VEXLO_OK
        || vexlo_line_feature_set_included_feature_ids(line, values.data(), values.size()) != VEXLO_OK)
        state.SkipWithError("no line feature");
    std::vector<int32_t> buffer(listSize);
    size_t count = 0;
    for (auto _ : state) {
        vexlo_line_feature_included_feature_ids(line, buffer.data(), buffer.size(), &count);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * listSize * sizeof(int32_t)));
    vexlo_line_feature_destroy(line);
}

// 100,000 ids from the host's buffer into a feature (replacing as many), and the memcpy.
void listInC(benchmark::State& state)
{
    const std::vector<int32_t> values = ids();
    vexlo_line_feature* line = nullptr;
    if (vexlo_line_feature_create(&line) != VEXLO_OK
        || vexlo_line_feature_set_included_feature_ids(line, values.data(), values.size()) != VEXLO_OK)
        state.SkipWithError("no line feature");
    for (auto _ : state) {
        benchmark::DoNotOptimize(values.data());
        vexlo_line_feature_set_included_feature_ids(line, values.data(), values.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * listSize * sizeof(int32_t)));
    vexlo_line_feature_destroy(line);
}

void listFloor(benchmark::State& state)
{
    const std::vector<int32_t> values = ids();
    std::vector<int32_t> buffer(listSize);
    for (auto _ : state) {
        benchmark::DoNotOptimize(values.data());
        std::memcpy(buffer.data(), values.data(), listSize * sizeof(int32_t));
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * listSize * sizeof(int32_t)));
}

} // namespace

BENCHMARK(scalarC)->Name("capi_scalar/library");
BENCHMARK(scalarCpp)->Name("capi_scalar/cpp");
BENCHMARK(listOutC)->Name("capi_list_out/library/100000");
BENCHMARK(listInC)->Name("capi_list_in/library/100000");
BENCHMARK(listFloor)->Name("capi_list/memcpy/100000");
