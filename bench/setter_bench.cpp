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

namespace {

// Two values of each kind; texts of one length, held in the string itself, so that the
// setter's own work is what is timed.
const int ids[2] = {7, 8};
const double lengths[2] = {100.0, 100.5};
const std::string texts[2] = {"Tiefziehen", "Tiefzieher"};

template <typename Target, typename Set>
void run(benchmark::State& state, Target& target, Set set, bool alternate)
{
    std::size_t i = 0;
    for (auto _ : state) {
        set(target, alternate ? (i & 1) : 0);
        ++i;
        benchmark::DoNotOptimize(target);
        benchmark::ClobberMemory();
    }
}

void stageIDNew(benchmark::State& state)
{
    VEXLOUtils::Stage stage;
    run(state, stage, [](VEXLOUtils::Stage& s, std::size_t k) { s.setStageID(ids[k]); }, true);
}
void stageIDSame(benchmark::State& state)
{
    VEXLOUtils::Stage stage;
    stage.setStageID(ids[0]);
    run(state, stage, [](VEXLOUtils::Stage& s, std::size_t k) { s.setStageID(ids[k]); }, false);
}
void stageIDFloor(benchmark::State& state)
{
    SetterFloor floor;
    run(state, floor, [](SetterFloor& f, std::size_t k) { f.setStageID(ids[k]); }, true);
}
void stageIDSignalFloor(benchmark::State& state)
{
    SignallingSetterFloor floor;
    run(state, floor, [](SignallingSetterFloor& f, std::size_t k) { f.setStageID(ids[k]); }, true);
}

void toolLengthNew(benchmark::State& state)
{
    VEXLOUtils::Stage stage;
    run(state, stage, [](VEXLOUtils::Stage& s, std::size_t k) { s.setToolLength(lengths[k]); }, true);
}
void toolLengthSame(benchmark::State& state)
{
    VEXLOUtils::Stage stage;
    stage.setToolLength(lengths[0]);
    run(state, stage, [](VEXLOUtils::Stage& s, std::size_t k) { s.setToolLength(lengths[k]); }, false);
}
void toolLengthFloor(benchmark::State& state)
{
    SetterFloor floor;
    run(state, floor, [](SetterFloor& f, std::size_t k) { f.setToolLength(lengths[k]); }, true);
}
void toolLengthSignalFloor(benchmark::State& state)
{
    SignallingSetterFloor floor;
    run(state, floor, [](SignallingSetterFloor& f, std::size_t k) { f.setToolLength(lengths[k]); }, true);
}

void typeStringNew(benchmark::State& state)
{
    VEXLOUtils::Stage stage;
    run(state, stage, [](VEXLOUtils::Stage& s, std::size_t k) { s.setTypeString(texts[k]); }, true);
}
void typeStringSame(benchmark::State& state)
{
    VEXLOUtils::Stage stage;
    stage.setTypeString(texts[0]);
    run(state, stage, [](VEXLOUtils::Stage& s, std::size_t k) { s.setTypeString(texts[k]); }, false);
}
void typeStringFloor(benchmark::State& state)
{
    SetterFloor floor;
    run(state, floor, [](SetterFloor& f, std::size_t k) { f.setTypeString(texts[k]); }, true);
}
void typeStringSignalFloor(benchmark::State& state)
{
    SignallingSetterFloor floor;
    run(state, floor, [](SignallingSetterFloor& f, std::size_t k) { f.setTypeString(texts[k]); }, true);
}

} // namespace

BENCHMARK(stageIDNew)->Name("setter/stageID/library/new");
BENCHMARK(stageIDSame)->Name("setter/stageID/library/same");
BENCHMARK(stageIDFloor)->Name("setter/stageID/floor");
BENCHMARK(stageIDSignalFloor)->Name("setter/stageID/floor_signal");
BENCHMARK(toolLengthNew)->Name("setter/toolLength/library/new");
BENCHMARK(toolLengthSame)->Name("setter/toolLength/library/same");
BENCHMARK(toolLengthFloor)->Name("setter/toolLength/floor");
BENCHMARK(toolLengthSignalFloor)->Name("setter/toolLength/floor_signal");
BENCHMARK(typeStringNew)->Name("setter/typeString/library/new");
BENCHMARK(typeStringSame)->Name("setter/typeString/library/same");
BENCHMARK(typeStringFloor)->Name("setter/typeString/floor");
BENCHMARK(typeStringSignalFloor)->Name("setter/typeString/floor_signal");
