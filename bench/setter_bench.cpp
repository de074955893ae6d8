// A stage's setters with nothing connected to its change signals. With the value it holds a
// setter compares and returns, against the plain store the setters were before they had
// signals (SetterFloor); with a new value on every call it compares, stores and emits its
// signal, against that store followed by the same unreceived signal (SignallingSetterFloor).
// Names are setter/<setter>/<side>, the sides library/same, library/new, floor and
// floor_signal.

#include "floors.h"

#include <VEXLOUtils/Stage.h>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

using namespace vexlobench;
using VEXLOUtils::Stage;

namespace {

// Two values of each kind; texts of one length, held in the string itself, so that the
// setter's own work is what is timed.
const int ids[2] = {7, 8};
const double lengths[2] = {100.0, 100.5};
const std::string texts[2] = {"Tiefziehen", "Tiefzieher"};

enum class Values { Held, New };

/// Calls `set` on a fresh Target with values[0] each time (after setting it once), or with
/// values[0] and values[1] in turn.
template <typename Target, typename Value, void (Target::*set)(Value), const auto& values, Values kind>
void setter(benchmark::State& state)
{
    Target target;
    if (kind == Values::Held)
        (target.*set)(values[0]);
    std::size_t i = 0;
    for (auto _ : state) {
        (target.*set)(values[kind == Values::New ? (i & 1) : 0]);
        ++i;
        benchmark::DoNotOptimize(target);
        benchmark::ClobberMemory();
    }
}

} // namespace

#define VEXLO_SETTER_BENCHMARKS(property, name, Value, values)                                                         \
    BENCHMARK_TEMPLATE(setter, Stage, Value, &Stage::set##name, values, Values::Held)                      \
        ->Name("setter/" #property "/library/same");                                                             \
    BENCHMARK_TEMPLATE(setter, Stage, Value, &Stage::set##name, values, Values::New)                       \
        ->Name("setter/" #property "/library/new");                                                              \
    BENCHMARK_TEMPLATE(setter, SetterFloor, Value, &SetterFloor::set##name, values, Values::New)           \
        ->Name("setter/" #property "/floor");                                                                    \
    BENCHMARK_TEMPLATE(setter, SignallingSetterFloor, Value, &SignallingSetterFloor::set##name, values,    \
                       Values::New)                                                                          \
        ->Name("setter/" #property "/floor_signal")

VEXLO_SETTER_BENCHMARKS(stageID, StageID, int, ids);
VEXLO_SETTER_BENCHMARKS(toolLength, ToolLength, double, lengths);
VEXLO_SETTER_BENCHMARKS(typeString, TypeString, std::string, texts);
