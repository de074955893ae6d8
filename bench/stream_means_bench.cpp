// The stream operators' non-standard means beside their standard forms, in one process and
// one run: the feature records written into and read from a QByteArray by builds of the
// library's own stream sources that differ in one means each (stream_means_variant.cpp).
//
// Names are means/<feature>/<side>/<build>/<n>, n being the number of included ids and of
// direction values. The builds:
//   shipped  the means the library ships
//   writes   every byte through writeRawData, instead of writing into a QBuffer's array
//            (which also needs the protected QObject::isSignalConnected)
//   reads    every byte through readRawData, instead of reading a QBuffer's array in place
// scripts/stream-means-table.py turns the JSON output into the table of ratios. The means
// that did not earn their place are gone from the library, and so from here; docs/performance.md
// keeps their figures.

#include "floors.h"
#include "stream_means.h"

#include <QByteArray>
#include <QDataStream>

#include <benchmark/benchmark.h>

#include <string>

using namespace vexlobench;

namespace {

struct Build
{
    const char* name;
    const StreamMeans* (*means)();
};

const Build builds[] = {
    {"shipped", vexlobench_stream_means_shipped},
    {"writes", vexlobench_stream_means_writes},
    {"reads", vexlobench_stream_means_reads},
};

template <typename Feature>
void write(benchmark::State& state, const Feature& feature, void (*op)(QDataStream&, const Feature&))
{
    for (auto _ : state) {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            op(out, feature);
        }
        benchmark::DoNotOptimize(bytes);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <typename Feature>
void read(benchmark::State& state, const Feature& feature, void (*writeOp)(QDataStream&, const Feature&),
          void (*op)(QDataStream&, Feature&))
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        writeOp(out, feature);
    }
    for (auto _ : state) {
        Feature target;
        {
            QDataStream in(bytes);
            op(in, target);
            if (in.status() != QDataStream::Ok)
                state.SkipWithError("read failed");
        }
        benchmark::DoNotOptimize(target);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

const bool registered = [] {
    for (const Build& build : builds) {
        const StreamMeans* means = build.means();
        const std::string suffix = std::string("/") + build.name;
        const bool writes = std::string(build.name) != "reads";
        const bool reads = std::string(build.name) != "writes";
        {
            if (writes) {
                benchmark::RegisterBenchmark(("means/line/write" + suffix).c_str(), [means](benchmark::State& state) {
                    write(state, lineFeature(makeFeatureData(static_cast<std::size_t>(state.range(0))), true), means->writeLine);
                })->Arg(1000)->Arg(100000);
                benchmark::RegisterBenchmark(("means/patch/write" + suffix).c_str(), [means](benchmark::State& state) {
                    write(state, patchFeature(makeFeatureData(static_cast<std::size_t>(state.range(0))), true), means->writePatch);
                })->Arg(1000)->Arg(100000);
            }
            if (reads) {
                benchmark::RegisterBenchmark(("means/line/read" + suffix).c_str(), [means](benchmark::State& state) {
                    read(state, lineFeature(makeFeatureData(static_cast<std::size_t>(state.range(0))), true), means->writeLine,
                         means->readLine);
                })->Arg(1000)->Arg(100000);
                benchmark::RegisterBenchmark(("means/patch/read" + suffix).c_str(), [means](benchmark::State& state) {
                    read(state, patchFeature(makeFeatureData(static_cast<std::size_t>(state.range(0))), true), means->writePatch,
                         means->readPatch);
                })->Arg(1000)->Arg(100000);
            }
        }
    }
    return true;
}();

} // namespace
