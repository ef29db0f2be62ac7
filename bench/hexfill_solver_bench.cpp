// The hexagon-fill solver on the shipped levels:
//   BM_SixFillSolveHardest     the shipped level whose proof tries the most placements;
//   BM_SixFillProveEveryLevel  every shipped level in turn.
// Goal: the hardest shipped level proved in under 10 ms. Counters: placements, placements_per_second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "modes/block/hexfill/rules/SixFillLevelText.h"
#include "modes/block/hexfill/rules/SixFillSolver.h"

namespace {

using hexfill::SixFillLevelModel;

// Ends the process when no level was read, so both benchmarks may rely on a list that is not
// empty.
std::vector<SixFillLevelModel> ShippedLevels() {
    std::vector<SixFillLevelModel> levels;
    for (int n = 1; n <= 25; ++n) {
        const std::string name = "sixfill_" + std::to_string(n);
        std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/LevelData/SixFill/" + name + ".txt",
                         std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        for (const auto& level : hexfill::ParseLevelFile(text.str(), name).levels)
            if (level) levels.push_back(*level);
    }
    if (levels.empty()) {
        std::fprintf(stderr, "no shipped hexagon-fill level\n");
        std::exit(1);
    }
    return levels;
}

void BM_SixFillSolveHardest(benchmark::State& state) {
    const auto levels = ShippedLevels();
    // Starts at the first level, so the pointer is valid even if no level reports a placement. It
    // points into the list, which is const and does not move.
    const SixFillLevelModel* hardest = &levels.front();
    uint64_t most = 0;
    for (const auto& l : levels)
        if (auto r = hexfill::SolveLevel(l); r.nodes > most) {
            most = r.nodes;
            hardest = &l;
        }
    uint64_t nodes = 0;
    for (auto _ : state) {
        auto r = hexfill::SolveLevel(*hardest);
        // Summed over the timed solves for the rate, unlike most, which is the count of one proof.
        // 50 solves of 2,000 placements in 0.5 s give 200,000 per second.
        nodes += r.nodes;
        benchmark::DoNotOptimize(r.solution);
    }
    state.counters["placements"] = static_cast<double>(most);
    state.counters["placements_per_second"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SixFillSolveHardest)->Unit(benchmark::kMillisecond);

// An iteration is one pass over the whole list, with the reading done beforehand. The levels
// counter allows an average: 500 levels in 1,000 ms would be 2 ms a level.
void BM_SixFillProveEveryLevel(benchmark::State& state) {
    const auto levels = ShippedLevels();
    for (auto _ : state)
        for (const auto& l : levels) benchmark::DoNotOptimize(hexfill::SolveLevel(l).solution);
    state.counters["levels"] = static_cast<double>(levels.size());
}
BENCHMARK(BM_SixFillProveEveryLevel)->Unit(benchmark::kMillisecond);

}  // namespace
