// The search over swipes on the last hit-line style's shipped levels (the largest, up to
// 14 x 17): the time to win all thirty, and the states seen per second. The shipped-levels test
// runs this search on every level, so it has to stay well under a second for all of them.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "modes/line/hitline/rules/HitLineLevelText.h"
#include "modes/line/hitline/rules/HitLineSolver.h"

namespace {

std::vector<HitLineLevelModel> Levels() {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/LevelData/HitLine/hitline_10.txt",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<HitLineLevelModel> levels;
    for (auto& level : hitline::ParseLevelFile(text.str(), "hitline_10").levels)
        if (level) levels.push_back(*level);
    return levels;
}

void BM_SolveLastStyle(benchmark::State& state) {
    const auto levels = Levels();
    if (levels.empty()) {
        state.SkipWithError("no shipped levels");
        return;
    }
    int64_t states = 0;
    for (auto _ : state) {
        for (const auto& level : levels) {
            const auto result = hitline::Solve(level);
            if (result.outcome != hitline::SolveResult::Outcome::Solved)
                state.SkipWithError("a level is not won");
            states += result.states;
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["states_per_second"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveLastStyle)->Unit(benchmark::kMillisecond);

}  // namespace
