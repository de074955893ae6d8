// The C interface beside the C++ calls it wraps, both called across the library boundary as
// a host calls them, and its list transfers beside a memcpy of the same bytes.
//
// Names are capi_<what>/<side>[/<n>]; scripts/bench-table.py pairs the sides by those names.

#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/Stage.h>
#include <VEXLOUtils/vexlo_c.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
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

// Scalar setters: the C call and the C++ setter it wraps, each given a new value on every
// call (two values in turn), so that a stage's setter stores and emits its change signal.
template <typename Call>
void alternate(benchmark::State& state, Call call)
{
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        call(odd);
        benchmark::ClobberMemory();
    }
}

void setFidC(benchmark::State& state)
{
    vexlo_line_feature* line = nullptr;
    if (vexlo_line_feature_create(&line) != VEXLO_OK)
        state.SkipWithError("no line feature");
    alternate(state, [&](bool odd) {
        benchmark::DoNotOptimize(line);
        vexlo_line_feature_set_fid(line, odd ? 42 : 43);
    });
    vexlo_line_feature_destroy(line);
}

void setFidCpp(benchmark::State& state)
{
    VEXLOUtils::LINEFEATURE line;
    VEXLOUtils::LINEFEATURE* pointer = &line;
    alternate(state, [&](bool odd) {
        benchmark::DoNotOptimize(pointer);
        pointer->setFid(odd ? 42 : 43);
    });
}

void setLengthC(benchmark::State& state)
{
    vexlo_line_feature* line = nullptr;
    if (vexlo_line_feature_create(&line) != VEXLO_OK)
        state.SkipWithError("no line feature");
    alternate(state, [&](bool odd) {
        benchmark::DoNotOptimize(line);
        vexlo_line_feature_set_length(line, odd ? 812.5 : 813.5);
    });
    vexlo_line_feature_destroy(line);
}

void setLengthCpp(benchmark::State& state)
{
    VEXLOUtils::LINEFEATURE line;
    VEXLOUtils::LINEFEATURE* pointer = &line;
    alternate(state, [&](bool odd) {
        benchmark::DoNotOptimize(pointer);
        pointer->setLength(odd ? 812.5 : 813.5);
    });
}

void setToolLengthC(benchmark::State& state)
{
    vexlo_stage* stage = nullptr;
    if (vexlo_stage_create(&stage) != VEXLO_OK)
        state.SkipWithError("no stage");
    alternate(state, [&](bool odd) {
        benchmark::DoNotOptimize(stage);
        vexlo_stage_set_tool_length(stage, odd ? 101.5 : 102.5);
    });
    vexlo_stage_destroy(stage);
}

void setToolLengthCpp(benchmark::State& state)
{
    VEXLOUtils::Stage stage;
    VEXLOUtils::Stage* pointer = &stage;
    alternate(state, [&](bool odd) {
        benchmark::DoNotOptimize(pointer);
        pointer->setToolLength(odd ? 101.5 : 102.5);
    });
}

// A direction of `n` doubles from the host's array into a feature that holds as many, and
// the deque's own assign of the same values into a deque that holds as many.
std::vector<double> directionValues(std::size_t n)
{
    std::vector<double> values(n);
    for (std::size_t i = 0; i < n; ++i)
        values[i] = 0.5 * static_cast<double>(i) - 7.25;
    return values;
}

void directionInC(benchmark::State& state)
{
    const std::vector<double> values = directionValues(static_cast<std::size_t>(state.range(0)));
    vexlo_line_feature* line = nullptr;
    if (vexlo_line_feature_create(&line) != VEXLO_OK
        || vexlo_line_feature_set_processing_direction(line, values.data(), values.size()) != VEXLO_OK)
        state.SkipWithError("no line feature");
    for (auto _ : state) {
        benchmark::DoNotOptimize(values.data());
        vexlo_line_feature_set_processing_direction(line, values.data(), values.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    vexlo_line_feature_destroy(line);
}

void directionAssign(benchmark::State& state)
{
    const std::vector<double> values = directionValues(static_cast<std::size_t>(state.range(0)));
    std::deque<double> direction(values.begin(), values.end());
    std::deque<double>* pointer = &direction;
    for (auto _ : state) {
        benchmark::DoNotOptimize(values.data());
        benchmark::DoNotOptimize(pointer);
        pointer->assign(values.data(), values.data() + values.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(setFidC)->Name("capi_set_fid/library");
BENCHMARK(setFidCpp)->Name("capi_set_fid/cpp");
BENCHMARK(setLengthC)->Name("capi_set_length/library");
BENCHMARK(setLengthCpp)->Name("capi_set_length/cpp");
BENCHMARK(setToolLengthC)->Name("capi_set_tool_length/library");
BENCHMARK(setToolLengthCpp)->Name("capi_set_tool_length/cpp");
BENCHMARK(directionInC)->Name("capi_direction_in/library")->Arg(1000)->Arg(100000);
BENCHMARK(directionAssign)->Name("capi_direction_in/assign")->Arg(1000)->Arg(100000);
BENCHMARK(scalarC)->Name("capi_scalar/library");
BENCHMARK(scalarCpp)->Name("capi_scalar/cpp");
BENCHMARK(listOutC)->Name("capi_list_out/library/100000");
BENCHMARK(listInC)->Name("capi_list_in/library/100000");
BENCHMARK(listFloor)->Name("capi_list/memcpy/100000");
