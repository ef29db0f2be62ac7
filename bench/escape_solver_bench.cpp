// The escape solver on the shipped levels:
//   BM_EscapeSolveHardest     the shipped level whose proof visits the most positions;
//   BM_EscapeSolveThirteen    the hardest shipped 6 x 6 board with 13 blocks;
//   BM_EscapeProveEveryLevel  every shipped level in turn, the slowest one's time kept.
// Goal: every shipped level proved in under 10 ms (worst_ms: the slowest level's median run).
// Counters: states, states_per_second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "modes/block/escape/rules/EscapeLevelText.h"
#include "modes/block/escape/rules/EscapeSolver.h"

namespace {

using escape::EscapeLevelModel;

std::vector<EscapeLevelModel> ShippedLevels() {
    std::vector<EscapeLevelModel> levels;
    for (int n = 1; n <= 11; ++n) {
        const std::string name = "escape_" + std::to_string(n);
        std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/LevelData/Escape/" + name + ".txt",
                         std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        for (const auto& level : escape::ParseLevelFile(text.str(), name).levels)
            if (level) levels.push_back(*level);
    }
    if (levels.empty()) {
        std::fprintf(stderr, "no shipped escape level\n");
        std::exit(1);
    }
    return levels;
}

// The level whose proof visits the most positions, of those `keep` admits.
template <class Keep>
EscapeLevelModel Hardest(Keep keep) {
    EscapeLevelModel hardest;
    int64_t most = -1;
    for (const auto& level : ShippedLevels()) {
        if (!keep(level)) continue;
        const int64_t states = escape::Solve(level).states;
        if (states > most) {
            most = states;
            hardest = level;
        }
    }
    return hardest;
}

void Measure(benchmark::State& state, const EscapeLevelModel& level) {
    if (level.m_listEscapeCellData.empty()) {
        state.SkipWithError("no such shipped level");
        return;
    }
    escape::SolveResult r;
    int64_t states = 0;
    for (auto _ : state) {
        r = escape::Solve(level);
        states += r.states;
        benchmark::DoNotOptimize(r.slides.data());
    }
    if (r.outcome != escape::SolveResult::Outcome::Solved) state.SkipWithError("the level is not solved");
    state.counters["moves"] = r.moves;
    state.counters["blocks"] = static_cast<double>(level.m_listEscapeCellData.size());
    state.counters["states"] = static_cast<double>(r.states);
    state.counters["states_per_second"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}

void BM_EscapeSolveHardest(benchmark::State& state) {
    Measure(state, Hardest([](const EscapeLevelModel&) { return true; }));
}
BENCHMARK(BM_EscapeSolveHardest)->Unit(benchmark::kMillisecond);

void BM_EscapeSolveThirteen(benchmark::State& state) {
    Measure(state, Hardest([](const EscapeLevelModel& l) {
                return l.m_nColumn == 6 && l.m_nRow == 6 && l.m_listEscapeCellData.size() == 13;
            }));
}
BENCHMARK(BM_EscapeSolveThirteen)->Unit(benchmark::kMillisecond);

// Each level is proved kRuns times over. A shared machine stalls a process now and then for a
// few milliseconds, which says nothing of the solver, so a level's time is the median of its
// runs; the best run is kept too.
void BM_EscapeProveEveryLevel(benchmark::State& state) {
    constexpr int kRuns = 7;
    const auto levels = ShippedLevels();
    double worstMedian = 0, worstBest = 0, worstRun = 0;
    int64_t states = 0;
    for (auto _ : state) {
        for (const auto& level : levels) {
            double ms[kRuns];
            for (double& run : ms) {
                const auto start = std::chrono::steady_clock::now();
                const auto r = escape::Solve(level);
                run = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                          .count();
                states += r.states;
                if (r.outcome != escape::SolveResult::Outcome::Solved) {
                    state.SkipWithError("a shipped level is not solved");
                    return;
                }
            }
            std::sort(std::begin(ms), std::end(ms));
            worstMedian = std::max(worstMedian, ms[kRuns / 2]);
            worstBest = std::max(worstBest, ms[0]);
            worstRun = std::max(worstRun, ms[kRuns - 1]);
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["worst_ms"] = worstMedian;
    state.counters["worst_best_ms"] = worstBest;
    state.counters["slowest_run_ms"] = worstRun;
    state.counters["states_per_second"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EscapeProveEveryLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
