// Stream round trips: a value written with the library's QDataStream operator into a
// QByteArray and read back into a fresh value, beside the same members written and read
// with plain QDataStream calls (floors.cpp).
//
// Names are stream/<class>/<side>[/<n>], n being the number of included ids and of
// direction values; scripts/bench-table.py pairs the sides by those names. The memcpy side
// copies the library's bytes in and out once, the least any round trip costs.

#include "floors.h"

#include <VEXLOUtils/QDataStreamOperators.h>

#include <QByteArray>
#include <QDataStream>

#include <benchmark/benchmark.h>

using namespace vexlobench;

namespace {

template <typename Written, typename Read, typename Write, typename ReadInto>
void roundTrip(benchmark::State& state, const Written& value, Write write, ReadInto read)
{
    for (auto _ : state) {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            write(out, value);
        }
        Read target;
        {
            QDataStream in(bytes);
            read(in, target);
        }
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(target);
        benchmark::ClobberMemory();
    }
}

const auto libraryWrite = [](QDataStream& out, const auto& value) { out << value; };
const auto libraryRead = [](QDataStream& in, auto& value) { in >> value; };
const auto floorWrite = [](QDataStream& out, const auto& value) { writeStreamFloor(out, value); };
const auto floorRead = [](QDataStream& in, auto& value) { readStreamFloor(in, value); };

FeatureData sized(const benchmark::State& state)
{
    return makeFeatureData(static_cast<std::size_t>(state.range(0)));
}

void countElements(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void lineLibrary(benchmark::State& state)
{
    roundTrip<VEXLOUtils::LINEFEATURE, VEXLOUtils::LINEFEATURE>(state, lineFeature(sized(state), true),
                                                                libraryWrite, libraryRead);
    countElements(state);
}

void lineFloor(benchmark::State& state)
{
    roundTrip<LineRead, LineRead>(state, lineMembers(sized(state)), floorWrite, floorRead);
    countElements(state);
}

void patchLibrary(benchmark::State& state)
{
    roundTrip<VEXLOUtils::PATCHFEATURE, VEXLOUtils::PATCHFEATURE>(state, patchFeature(sized(state), true),
                                                                  libraryWrite, libraryRead);
    countElements(state);
}

void patchFloor(benchmark::State& state)
{
    roundTrip<PatchRead, PatchRead>(state, patchMembers(sized(state)), floorWrite, floorRead);
    countElements(state);
}

// The memcpy floor: the bytes the library writes for the value, copied in and out once.
template <typename Feature>
void memcpyFloor(benchmark::State& state, const Feature& value)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << value;
    }
    for (auto _ : state)
        memcpyRoundTrip(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    state.SetBytesProcessed(state.iterations() * bytes.size());
    countElements(state);
}

void lineMemcpy(benchmark::State& state) { memcpyFloor(state, lineFeature(sized(state), true)); }
void patchMemcpy(benchmark::State& state) { memcpyFloor(state, patchFeature(sized(state), true)); }

// DisplayState has no default constructor: the read goes into a value made beforehand,
// on both sides.
struct DisplayTarget : DisplayState
{
    DisplayTarget() : DisplayState(0, 0, 0, 0, 0, 0, 0, 0) {}
};

void displayLibrary(benchmark::State& state)
{
    roundTrip<DisplayState, DisplayTarget>(state, DisplayState(1, 0, 1, 3, 1, 0, 1, 0), libraryWrite,
                                           [](QDataStream& in, DisplayState& value) { in >> value; });
}

void displayFloor(benchmark::State& state)
{
    roundTrip<DisplayMembers, DisplayMembers>(state, DisplayMembers(), floorWrite, floorRead);
}

void versionLibrary(benchmark::State& state)
{
    roundTrip<VEXLOUtils::VersionData, VEXLOUtils::VersionData>(state, VEXLOUtils::VersionData(), libraryWrite,
                                                                libraryRead);
}

void versionFloor(benchmark::State& state)
{
    roundTrip<VersionMembers, VersionMembers>(state, VersionMembers(), floorWrite, floorRead);
}

void streamSizes(benchmark::internal::Benchmark* benchmark)
{
    for (int n : {0, 3, 1000, 100000})
        benchmark->Arg(n);
}

} // namespace

BENCHMARK(lineLibrary)->Name("stream/line/library")->Apply(streamSizes);
BENCHMARK(lineFloor)->Name("stream/line/floor")->Apply(streamSizes);
BENCHMARK(patchLibrary)->Name("stream/patch/library")->Apply(streamSizes);
BENCHMARK(patchFloor)->Name("stream/patch/floor")->Apply(streamSizes);
BENCHMARK(lineMemcpy)->Name("stream/line/memcpy")->Arg(100000);
BENCHMARK(patchMemcpy)->Name("stream/patch/memcpy")->Arg(100000);
BENCHMARK(displayLibrary)->Name("stream/display/library");
BENCHMARK(displayFloor)->Name("stream/display/floor");
BENCHMARK(versionLibrary)->Name("stream/version/library");
BENCHMARK(versionFloor)->Name("stream/version/floor");
