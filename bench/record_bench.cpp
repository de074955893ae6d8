// Writing and reading feature records, each against its hand-written floor.
//
// Names are <comparison>/<side>/<n>, n being the number of included ids and of direction
// values; scripts/bench-table.py pairs the sides by those names.

#include "floors.h"

#include <VEXLOUtils/LINEFEATURE.h>
#include <VEXLOUtils/PATCHFEATURE.h>

#include <benchmark/benchmark.h>

using namespace vexlobench;

namespace {

// The n of the benchmark name. google-benchmark keeps it as a signed 64-bit value, while the data
// maker takes a size.
std::size_t sizeArg(const benchmark::State& state)
{
    return static_cast<std::size_t>(state.range(0));
}

// Reports items as iterations times n, so the rate reads as elements per second: 2,000 iterations
// at n = 1000 count 2,000,000 items. At n = 0 the count is 0, and only the time per iteration says
// anything.
void countElements(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The feature is built once, before the loop, so only the conversion, the hand-over to keepRecord
// and the release are timed. Releasing inside the loop keeps memory flat over the iterations, and
// writeFloor does the same, so that cost falls on both sides.
template <typename Feature>
void writeLibrary(benchmark::State& state, Feature (*make)(const FeatureData&, bool))
{
    const FeatureData data = makeFeatureData(sizeArg(state));
    const Feature feature = make(data, false);
    for (auto _ : state) {
        VEXLOR_FEATURE record{};
        feature.convertToVEXLOR_FEATURE(&record);
        keepRecord(record);
        freeRecordBuffers(record);
    }
    countElements(state);
}

// Must keep the same loop as writeLibrary, with only the write call differing, or the pair no
// longer compares like with like.
void writeFloor(benchmark::State& state, WrittenDirection direction)
{
    const FeatureData data = makeFeatureData(sizeArg(state));
    for (auto _ : state) {
        VEXLOR_FEATURE record{};
        writeRecordFloor(data, record, direction);
        keepRecord(record);
        freeRecordBuffers(record);
    }
    countElements(state);
}

// The timed body covers the destructor of the read value as well as its construction, as in
// readLibrary.
template <typename Read>
void readSide(benchmark::State& state)
{
    const FeatureData data = makeFeatureData(sizeArg(state));
    const VEXLOR_FEATURE record = inputRecord(data);
    for (auto _ : state) {
        Read read(record);
        keepRead(read);
    }
    countElements(state);
}

// The library's feature classes keep their members private; what a read builds is made
// observable through the whole object.
template <typename Feature>
void readLibrary(benchmark::State& state)
{
    const FeatureData data = makeFeatureData(sizeArg(state));
    const VEXLOR_FEATURE record = inputRecord(data);
    for (auto _ : state) {
        Feature feature(record);
        benchmark::DoNotOptimize(feature);
        benchmark::ClobberMemory();
    }
    countElements(state);
}

// With n = 0 the fixed cost of a record shows alone. Arg appends n to the name, giving for example
// record_write/line/library/1000.
void recordSizes(benchmark::internal::Benchmark* benchmark)
{
    for (int n : {0, 3, 1000, 100000})
        benchmark->Arg(n);
}

void lineWriteLibrary(benchmark::State& state) { writeLibrary(state, &lineFeature); }
void lineWriteFloor(benchmark::State& state) { writeFloor(state, WrittenDirection::LineAndPatch); }
void patchWriteLibrary(benchmark::State& state) { writeLibrary(state, &patchFeature); }
void patchWriteFloor(benchmark::State& state) { writeFloor(state, WrittenDirection::PatchOnly); }

} // namespace

BENCHMARK(lineWriteLibrary)->Name("record_write/line/library")->Apply(recordSizes);
BENCHMARK(lineWriteFloor)->Name("record_write/line/floor")->Apply(recordSizes);
BENCHMARK(patchWriteLibrary)->Name("record_write/patch/library")->Apply(recordSizes);
BENCHMARK(patchWriteFloor)->Name("record_write/patch/floor")->Apply(recordSizes);

BENCHMARK(readLibrary<VEXLOUtils::LINEFEATURE>)->Name("record_read/line/library")->Apply(recordSizes);
BENCHMARK(readSide<LineRead>)->Name("record_read/line/floor")->Apply(recordSizes);
BENCHMARK(readLibrary<VEXLOUtils::PATCHFEATURE>)->Name("record_read/patch/library")->Apply(recordSizes);
BENCHMARK(readSide<PatchRead>)->Name("record_read/patch/floor")->Apply(recordSizes);
