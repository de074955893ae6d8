// The stage list model beside what a host would do without it. data() for a property role
// against reading the property through its QMetaProperty alone; a stage's change with a
// receiver on the model's dataChanged() against the stage's setter with one receiver on its
// own change signal; setStages() of 1,000 and 100,000 stages against a floor that only
// stores the pointers and connects each stage once, whose growth per stage the table
// compares. Names are model/<case>/<side>.

#include <VEXLOUtils/Stage.h>
#include <VEXLOUtils/StageListModel.h>

#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <cstddef>
#include <memory>
#include <vector>

using VEXLOUtils::Stage;
using VEXLOUtils::StageListModel;

namespace {

using Stages = std::vector<boost::shared_ptr<Stage>>;

struct Property
{
    const char* name;
    int role;
};
const Property toolLength{"toolLength", StageListModel::ToolLengthRole};
const Property label{"label", StageListModel::LabelRole};

boost::shared_ptr<Stage> sampleStage()
{
    auto stage = boost::make_shared<Stage>("OP20");
    stage->setToolLength(100.5);
    return stage;
}

template <const Property& property>
void dataLibrary(benchmark::State& state)
{
    StageListModel model;
    model.setStages({sampleStage()});
    const QModelIndex index = model.index(0);
    for (auto _ : state) {
        QVariant value = model.data(index, property.role);
        benchmark::DoNotOptimize(value);
    }
}

template <const Property& property>
void dataFloor(benchmark::State& state)
{
    const auto stage = sampleStage();
    const QMetaObject* meta = stage->metaObject();
    const QMetaProperty read = meta->property(meta->indexOfProperty(property.name));
    for (auto _ : state) {
        QVariant value = read.read(stage.get());
        benchmark::DoNotOptimize(value);
    }
}

const double lengths[2] = {100.0, 100.5};

// The stage's one receiver is the model; with `viewed`, the model's dataChanged() has a
// receiver of its own, as it has with a view.
template <bool viewed>
void changeLibrary(benchmark::State& state)
{
    StageListModel model;
    const auto stage = sampleStage();
    model.setStages({stage});
    std::size_t received = 0;
    QObject receiver;
    if (viewed)
        QObject::connect(&model, &StageListModel::dataChanged, &receiver, [&received] { ++received; });
    std::size_t i = 0;
    for (auto _ : state) {
        stage->setToolLength(lengths[i & 1]);
        ++i;
    }
    benchmark::DoNotOptimize(received);
}

void changeFloor(benchmark::State& state)
{
    const auto stage = sampleStage();
    std::size_t received = 0;
    QObject receiver;
    QObject::connect(stage.get(), &Stage::toolLengthChanged, &receiver, [&received] { ++received; });
    std::size_t i = 0;
    for (auto _ : state) {
        stage->setToolLength(lengths[i & 1]);
        ++i;
    }
    benchmark::DoNotOptimize(received);
}

Stages manyStages(std::size_t count)
{
    Stages stages;
    stages.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        stages.push_back(boost::make_shared<Stage>());
    return stages;
}

// A model made, given the stages and destroyed, which disconnects from them all.
void setStagesLibrary(benchmark::State& state)
{
    const Stages stages = manyStages(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto model = std::make_unique<StageListModel>();
        model->setStages(stages);
        benchmark::DoNotOptimize(model.get());
        model.reset();
    }
}

// The pointers stored and each stage connected once to a receiver, which is destroyed.
void setStagesFloor(benchmark::State& state)
{
    const Stages stages = manyStages(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto receiver = std::make_unique<QObject>();
        Stages held(stages);
        for (const auto& stage : held) {
            Stage* const sender = stage.get();
            QObject::connect(sender, &Stage::toolLengthChanged, receiver.get(), [sender] { benchmark::DoNotOptimize(sender); });
        }
        benchmark::DoNotOptimize(held.data());
        receiver.reset();
    }
}

} // namespace

BENCHMARK_TEMPLATE(dataLibrary, toolLength)->Name("model/data_toolLength/library");
BENCHMARK_TEMPLATE(dataFloor, toolLength)->Name("model/data_toolLength/floor");
BENCHMARK_TEMPLATE(dataLibrary, label)->Name("model/data_label/library");
BENCHMARK_TEMPLATE(dataFloor, label)->Name("model/data_label/floor");
BENCHMARK_TEMPLATE(changeLibrary, false)->Name("model/change/library");
BENCHMARK_TEMPLATE(changeLibrary, true)->Name("model/change_viewed/library");
BENCHMARK(changeFloor)->Name("model/change/floor");
BENCHMARK(setStagesLibrary)->Name("model/set_stages/library")->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(setStagesFloor)->Name("model/set_stages/floor")->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
