// The fill-level solver's search against the same search over plain lists (the path searched
// cell by cell, the holes likewise, the tried directions in a hash map), on the same levels:
// steps per second for both, and the time of one full budget of 10^8 steps (goals: about a
// second, and at least 20 times the lists' rate).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "modes/line/fill/rules/FillLevelText.h"
#include "modes/line/fill/rules/FillSolver.h"

namespace {

// The last style's shipped levels and a level without a cover that only the budget ends (its
// start has the colour of 49 of the 99 cells of a checkerboard, the path needs the other one).
std::vector<fill::FillLevelModel> Levels() {
    std::vector<fill::FillLevelModel> levels;
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/LevelData/Fill/fill_20.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    for (const auto& level : fill::ParseLevelFile(text.str(), "fill_20").levels)
        if (level) levels.push_back(*level);
    std::string error;
    levels.push_back(fill::ReadLevelLine("9,11,0;1", 0, false, error)->model);
    for (auto& level : levels) level.answer.reset();
    return levels;
}

constexpr int64_t kStepsPerLevel = 500'000;

// Both searches must give the same answers and use the same steps, or the race means nothing.
bool SameSearch(const std::vector<fill::FillLevelModel>& levels) {
    for (const auto& level : levels) {
        auto fast = fill::Solve(level, kStepsPerLevel);
        auto list = fill::SolveByLists(level, kStepsPerLevel);
        if (fast.outcome != list.outcome || fast.answer != list.answer || fast.steps != list.steps) {
            std::fprintf(stderr, "level %d: the two searches differ\n", level.level);
            return false;
        }
    }
    return true;
}

void BM_SolverSteps(benchmark::State& state) {
    const auto levels = Levels();
    if (!SameSearch(levels)) {
        state.SkipWithError("the searches differ");
        return;
    }
    int64_t steps = 0;
    for (auto _ : state)
        for (const auto& level : levels) steps += fill::Solve(level, kStepsPerLevel).steps;
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolverSteps)->Unit(benchmark::kMillisecond);

void BM_ListSolverSteps(benchmark::State& state) {
    const auto levels = Levels();
    int64_t steps = 0;
    for (auto _ : state)
        for (const auto& level : levels) steps += fill::SolveByLists(level, kStepsPerLevel).steps;
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ListSolverSteps)->Unit(benchmark::kMillisecond);

// One whole budget on the level without a cover: the goal is about a second.
void BM_SolverFullBudget(benchmark::State& state) {
    std::string error;
    const auto level = fill::ReadLevelLine("9,11,0;1", 1, false, error)->model;
    int64_t steps = 0;
    for (auto _ : state) {
        auto result = fill::Solve(level, fill::kTryCount);
        if (result.outcome != fill::SolveResult::Outcome::OutOfSteps)
            state.SkipWithError("the budget was not used up");
        steps += result.steps;
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolverFullBudget)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
