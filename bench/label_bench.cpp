// Stage label normalisation against the regular-expression form of the rule.
//
// Each iteration normalises the whole set of typical labels: "OP10" to "OP990" in steps of
// ten, "Draw", "A1234" and "Trim Pierce 3". The library side stores each through
// Stage::setLabel, the other sides into a string, each argument passed by value as
// setLabel takes it.

#include "LabelOracle.h"

#include <VEXLOUtils/Stage.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// The rule as it reads, both expressions built on every call.
std::string regexpLabel(const std::string& argument)
{
    return vexlotest::regExpLabel(argument);
}

// The same with the two expressions built once and kept.
std::string staticRegexpLabel(const std::string& argument)
{
    static const QRegExp trailingDigits(QStringLiteral("\\d?\\d?\\d?$"), Qt::CaseSensitive, QRegExp::RegExp);
    static const QRegExp leadingNonDigits(QStringLiteral("^\\D*"), Qt::CaseSensitive, QRegExp::RegExp);
    return vexlotest::regExpLabel(argument, trailingDigits, leadingNonDigits);
}

std::vector<std::string> typicalLabels()
{
    std::vector<std::string> labels;
    for (int number = 10; number <= 990; number += 10)
        labels.push_back("OP" + std::to_string(number));
    labels.insert(labels.end(), {"Draw", "A1234", "Trim Pierce 3"});
    return labels;
}

// The sides must agree before their times mean anything.
bool formsAgree(const std::vector<std::string>& labels, std::string (*form)(const std::string&))
{
    for (const std::string& label : labels) {
        VEXLOUtils::Stage stage;
        stage.setLabel(label);
        if (stage.Label() != form(label))
            return false;
    }
    return true;
}

template <std::string (*Form)(const std::string&)>
void regexpSide(benchmark::State& state)
{
    const std::vector<std::string> labels = typicalLabels();
    if (!formsAgree(labels, Form)) {
        state.SkipWithError("the regular-expression form disagrees with Stage::setLabel");
        return;
    }
    std::string stored;
    const auto setLabel = [&stored](std::string argument) {
        if (!argument.empty())
            stored = Form(argument);
    };
    for (auto _ : state) {
        for (const std::string& label : labels) {
            setLabel(label);
            benchmark::DoNotOptimize(stored);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(labels.size()));
}

void librarySide(benchmark::State& state)
{
    const std::vector<std::string> labels = typicalLabels();
    VEXLOUtils::Stage stage;
    for (auto _ : state) {
        for (const std::string& label : labels) {
            stage.setLabel(label);
            benchmark::DoNotOptimize(stage);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(labels.size()));
}

} // namespace

BENCHMARK(librarySide)->Name("label/library");
BENCHMARK(regexpSide<&regexpLabel>)->Name("label/regexp");
BENCHMARK(regexpSide<&staticRegexpLabel>)->Name("label/regexp_static");
