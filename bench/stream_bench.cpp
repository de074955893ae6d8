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

// The format's floor beside the library, the write and the read apart and together. The
// floor's members are the feature's own (its tip group 0, which has no setter), and the
// run stops unless the floor writes exactly the library's bytes. (The getters are not
// const: the features are taken by value.)
LineRead formatMembers(VEXLOUtils::LINEFEATURE feature, const FeatureData& data)
{
    LineRead line = lineMembers(data);
    line.tipGroup = feature.getTipGroup();
    line.cutableFromZ = feature.cutableFromZ();
    return line;
}

PatchRead formatMembers(VEXLOUtils::PATCHFEATURE feature, const FeatureData& data)
{
    PatchRead patch = patchMembers(data);
    patch.tipGroup = feature.getTipGroup();
    return patch;
}

template <typename Feature>
QByteArray libraryBytes(const Feature& value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << value;
    return bytes;
}

template <typename Feature>
bool sameBytes(benchmark::State& state, const Feature& value)
{
    const FeatureData data = sized(state);
    if (encodeFormat(formatMembers(value, data)) == libraryBytes(value))
        return true;
    state.SkipWithError("the format's floor writes other bytes than the library");
    return false;
}

template <typename Feature>
Feature sizedFeature(const benchmark::State& state);
template <>
VEXLOUtils::LINEFEATURE sizedFeature(const benchmark::State& state) { return lineFeature(sized(state), true); }
template <>
VEXLOUtils::PATCHFEATURE sizedFeature(const benchmark::State& state) { return patchFeature(sized(state), true); }

template <typename Feature>
void writeLibrary(benchmark::State& state)
{
    const Feature value = sizedFeature<Feature>(state);
    for (auto _ : state) {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << value;
        }
        benchmark::DoNotOptimize(bytes);
        benchmark::ClobberMemory();
    }
    countElements(state);
}

template <typename Feature>
void writeBytes(benchmark::State& state)
{
    const Feature feature = sizedFeature<Feature>(state);
    if (!sameBytes(state, feature))
        return;
    const auto value = formatMembers(feature, sized(state));
    for (auto _ : state) {
        QByteArray bytes = encodeFormat(value);
        benchmark::DoNotOptimize(bytes);
        benchmark::ClobberMemory();
    }
    countElements(state);
}

template <typename Feature>
void readLibrary(benchmark::State& state)
{
    const QByteArray bytes = libraryBytes(sizedFeature<Feature>(state));
    for (auto _ : state) {
        Feature target;
        {
            QDataStream in(bytes);
            in >> target;
        }
        benchmark::DoNotOptimize(target);
        benchmark::ClobberMemory();
    }
    countElements(state);
}

template <typename Feature>
void readBytes(benchmark::State& state)
{
    const Feature feature = sizedFeature<Feature>(state);
    if (!sameBytes(state, feature))
        return;
    const QByteArray bytes = libraryBytes(feature);
    using Read = decltype(formatMembers(feature, sized(state)));
    for (auto _ : state) {
        Read target;
        decodeFormat(bytes, target);
        benchmark::DoNotOptimize(target);
        benchmark::ClobberMemory();
    }
    countElements(state);
}

template <typename Feature>
void roundTripBytes(benchmark::State& state)
{
    const Feature feature = sizedFeature<Feature>(state);
    if (!sameBytes(state, feature))
        return;
    const auto value = formatMembers(feature, sized(state));
    using Read = decltype(formatMembers(feature, sized(state)));
    for (auto _ : state) {
        QByteArray bytes = encodeFormat(value);
        Read target;
        decodeFormat(bytes, target);
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(target);
        benchmark::ClobberMemory();
    }
    countElements(state);
}

// The floor through the stream, as the library goes: the same QDataStream over a new
// QByteArray written, and one over the bytes read.
template <typename Feature>
void writeFormatStream(benchmark::State& state)
{
    const Feature feature = sizedFeature<Feature>(state);
    const auto value = formatMembers(feature, sized(state));
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        writeFormat(out, value);
        if (bytes != libraryBytes(feature))
            state.SkipWithError("the format's floor writes other bytes than the library");
    }
    for (auto _ : state) {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            writeFormat(out, value);
        }
        benchmark::DoNotOptimize(bytes);
        benchmark::ClobberMemory();
    }
    countElements(state);
}

template <typename Feature>
void readFormatStream(benchmark::State& state)
{
    const Feature feature = sizedFeature<Feature>(state);
    const QByteArray bytes = libraryBytes(feature);
    using Read = decltype(formatMembers(feature, sized(state)));
    {
        Read target;
        QDataStream in(bytes);
        readFormat(in, target);
        if (in.status() != QDataStream::Ok || !in.atEnd())
            state.SkipWithError("the format's floor reads other bytes than the library writes");
    }
    for (auto _ : state) {
        Read target;
        {
            QDataStream in(bytes);
            readFormat(in, target);
        }
        benchmark::DoNotOptimize(target);
        benchmark::ClobberMemory();
    }
    countElements(state);
}

template <typename Feature>
void roundTripFormatStream(benchmark::State& state)
{
    const Feature feature = sizedFeature<Feature>(state);
    if (!sameBytes(state, feature))
        return;
    using Read = decltype(formatMembers(feature, sized(state)));
    roundTrip<Read, Read>(state, formatMembers(feature, sized(state)),
                          [](QDataStream& out, const Read& value) { writeFormat(out, value); },
                          [](QDataStream& in, Read& value) { readFormat(in, value); });
    countElements(state);
}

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

// The sizes the format's floor gates, as hosts meet them.
void formatSizes(benchmark::internal::Benchmark* benchmark)
{
    for (int n : {1000, 100000})
        benchmark->Arg(n);
}

} // namespace

BENCHMARK(lineLibrary)->Name("stream/line/library")->Apply(streamSizes);
BENCHMARK(lineFloor)->Name("stream/line/floor")->Apply(streamSizes);
BENCHMARK(patchLibrary)->Name("stream/patch/library")->Apply(streamSizes);
BENCHMARK(patchFloor)->Name("stream/patch/floor")->Apply(streamSizes);
BENCHMARK(roundTripFormatStream<VEXLOUtils::LINEFEATURE>)->Name("stream/line/format")->Apply(formatSizes);
BENCHMARK(roundTripBytes<VEXLOUtils::LINEFEATURE>)->Name("stream/line/bytes")->Apply(formatSizes);
BENCHMARK(roundTripFormatStream<VEXLOUtils::PATCHFEATURE>)->Name("stream/patch/format")->Apply(formatSizes);
BENCHMARK(roundTripBytes<VEXLOUtils::PATCHFEATURE>)->Name("stream/patch/bytes")->Apply(formatSizes);
BENCHMARK(writeLibrary<VEXLOUtils::LINEFEATURE>)->Name("stream_write/line/library")->Apply(formatSizes);
BENCHMARK(writeFormatStream<VEXLOUtils::LINEFEATURE>)->Name("stream_write/line/format")->Apply(formatSizes);
BENCHMARK(writeBytes<VEXLOUtils::LINEFEATURE>)->Name("stream_write/line/bytes")->Apply(formatSizes);
BENCHMARK(writeLibrary<VEXLOUtils::PATCHFEATURE>)->Name("stream_write/patch/library")->Apply(formatSizes);
BENCHMARK(writeFormatStream<VEXLOUtils::PATCHFEATURE>)->Name("stream_write/patch/format")->Apply(formatSizes);
BENCHMARK(writeBytes<VEXLOUtils::PATCHFEATURE>)->Name("stream_write/patch/bytes")->Apply(formatSizes);
BENCHMARK(readLibrary<VEXLOUtils::LINEFEATURE>)->Name("stream_read/line/library")->Apply(formatSizes);
BENCHMARK(readFormatStream<VEXLOUtils::LINEFEATURE>)->Name("stream_read/line/format")->Apply(formatSizes);
BENCHMARK(readBytes<VEXLOUtils::LINEFEATURE>)->Name("stream_read/line/bytes")->Apply(formatSizes);
BENCHMARK(readLibrary<VEXLOUtils::PATCHFEATURE>)->Name("stream_read/patch/library")->Apply(formatSizes);
BENCHMARK(readFormatStream<VEXLOUtils::PATCHFEATURE>)->Name("stream_read/patch/format")->Apply(formatSizes);
BENCHMARK(readBytes<VEXLOUtils::PATCHFEATURE>)->Name("stream_read/patch/bytes")->Apply(formatSizes);
BENCHMARK(lineMemcpy)->Name("stream/line/memcpy")->Arg(100000);
BENCHMARK(patchMemcpy)->Name("stream/patch/memcpy")->Arg(100000);
BENCHMARK(displayLibrary)->Name("stream/display/library");
BENCHMARK(displayFloor)->Name("stream/display/floor");
BENCHMARK(versionLibrary)->Name("stream/version/library");
BENCHMARK(versionFloor)->Name("stream/version/floor");
