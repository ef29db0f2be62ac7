// The one-stroke board's drag step: the largest shipped level drawn by a finger that moves past
// each next point of its stroke, one move per segment. A move costs one pass over the level's
// segments; the rate is in moves per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "modes/line/onestroke/rules/OneLineBoard.h"
#include "modes/line/onestroke/rules/OneLineLevelText.h"

namespace {

using onestroke::OneLineBoard;
using onestroke::OneLineLevelModel;
using onestroke::OneLineVec2;

OneLineLevelModel Largest() {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/LevelData/OneLine/oneline_10.txt",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto file = onestroke::ParseLevelFile(text.str(), "oneline_10");
    if (!file.Find(1)) {
        std::fprintf(stderr, "oneline_10 holds no level\n");
        std::exit(1);
    }
    OneLineLevelModel largest = *file.Find(1);
    for (const auto& level : file.levels)
        if (level && level->LineCount > largest.LineCount) largest = *level;
    return largest;
}

// Just past the next point along the segment to it.
std::vector<OneLineVec2> Fingers(const OneLineLevelModel& level) {
    std::vector<OneLineVec2> fingers;
    for (size_t i = 1; i < level.bestPath.size(); ++i) {
        const auto a = level.position[level.bestPath[i - 1]], b = level.position[level.bestPath[i]];
        fingers.push_back({b.x + (b.x - a.x) * 0.05f, b.y + (b.y - a.y) * 0.05f});
    }
    return fingers;
}

void BM_OneLineDrag(benchmark::State& state) {
    const auto level = Largest();
    const auto fingers = Fingers(level);
    OneLineBoard board;
    int64_t moves = 0;
    for (auto _ : state) {
        board.Start(level, false);
        board.OnPostSquareInput(InputState::OnBlockButtonDown, level.bestPath[0]);
        for (const auto& finger : fingers) board.OnPostSquareInput(InputState::OnInputEnter, -1, finger);
        if (!board.IsFinished()) {
            state.SkipWithError("the drag did not draw the level");
            break;
        }
        benchmark::DoNotOptimize(board.TakeEvents());
        moves += static_cast<int64_t>(fingers.size());
    }
    state.counters["segments"] = level.LineCount;
    state.counters["moves_per_second"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OneLineDrag);

}  // namespace
