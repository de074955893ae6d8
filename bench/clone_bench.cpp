// Stage::clone against a floor that creates a QObject, clones the cost properties into a
// vector and copies the other fields. Names are clone/<side>/<number of cost properties>.

#include "floors.h"

#include <VEXLOUtils/Stage.h>

#include <VEXLOData/CostProperty.h>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <string>
#include <vector>

using namespace vexlobench;

namespace {

// Both sources are filled from these same vectors, so neither side starts with more to copy.
const std::vector<double> tipping{0.0, 0.0, 1.0, 0.0, 0.0, 1.0};
const std::vector<std::string> allowedTypes{"key_draw", "key_form"};

// Short names, held in the string itself, so that the clone's own work is what is timed.
boost::shared_ptr<VEXLOData::CostProperty> costProperty(std::size_t i)
{
    // The number grows with the index: property 0 gets 1.5, property 7 gets 8.5.
    return boost::make_shared<VEXLOData::CostProperty>("material", 1.5 + static_cast<double>(i));
}

void librarySide(benchmark::State& state)
{
    VEXLOUtils::Stage source("OP20");
    source.setStageID(7);
    source.setStageType(2);
    source.setTippingVector(tipping);
    source.SetAllowedOperationTypes(allowedTypes);
    source.setToolLength(100.0);
    source.setToolHeight(50.0);
    source.setToolWidth(20.0);
    source.setTypeString("Drawing");
    std::string description = "first draw";
    source.setDescription(description);
    for (std::size_t i = 0; i < static_cast<std::size_t>(state.range(0)); ++i)
        source.AddCostProperty(costProperty(i));

    // The copy is released inside the timed loop, so the figure covers that as well as the clone.
    for (auto _ : state) {
        boost::shared_ptr<VEXLOUtils::Stage> copy = source.clone();
        keepStage(copy);
    }
    // With no cost properties the item count is 0, so that run has a time but no useful rate.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void floorSide(benchmark::State& state)
{
    StageFloor source;
    // The floor copies its label as it stands, so the label is given already split: the rule in
    // label_regexp.cpp turns "OP20" into "OP 20".
    source.label = "OP 20";
    source.stageID = 7;
    source.stageType = 2;
    source.tippingVector = tipping;
    source.allowedOperationTypes = allowedTypes;
    source.toolLength = 100.0;
    source.toolHeight = 50.0;
    source.toolWidth = 20.0;
    source.typeString = "Drawing";
    source.description = "first draw";
    for (std::size_t i = 0; i < static_cast<std::size_t>(state.range(0)); ++i)
        source.costProperties.push_back(costProperty(i));

    for (auto _ : state) {
        boost::shared_ptr<StageFloor> copy = cloneStageFloor(source);
        keepStageFloor(copy);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void costPropertyCounts(benchmark::internal::Benchmark* benchmark)
{
    // 0 leaves just the fixed cost of a stage, while 8 and 1000 show how the time grows with the
    // number of properties.
    for (int n : {0, 8, 1000})
        benchmark->Arg(n);
}

} // namespace

BENCHMARK(librarySide)->Name("clone/library")->Apply(costPropertyCounts);
BENCHMARK(floorSide)->Name("clone/floor")->Apply(costPropertyCounts);
