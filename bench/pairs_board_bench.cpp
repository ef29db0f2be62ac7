// The pairs board's rules while a finger drags across the largest shipped level: one step (a
// cell entered) and the pieces of the redraw that follows it, every other line drawn. This is the
// rules' share of the frame whose goal is under 1 ms; the views add the cells' drawing.
//
// Counter: steps_per_second.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "modes/line/pairs/rules/SquareBoard.h"
#include "modes/line/pairs/rules/SquareLevelParser.h"

namespace {

// The last level of the last style: the largest grid, with the most pairs.
SquareLevelModel LargestShippedLevel() {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/LevelData/Line/line_10.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto file = ParseSquareLevelFile(text.str(), "line_10");
    SquareLevelModel largest;
    for (auto& level : file.levels)
        if (level.side > largest.side ||
            (level.side == largest.side && level.data.size() >= largest.data.size()))
            largest = level;
    return largest;
}

void BM_PairsDragStep(benchmark::State& state) {
    const SquareLevelModel level = LargestShippedLevel();
    if (level.data.empty()) {
        state.SkipWithError("no shipped pairs level");
        return;
    }
    // The longest line is dragged back and forth; every other pair is drawn.
    size_t longest = 0;
    for (size_t i = 1; i < level.data.size(); ++i)
        if (level.data[i].size() > level.data[longest].size()) longest = i;
    SquareBoard board;
    board.InitBlock(level, 0, false);
    for (size_t i = 0; i < level.data.size(); ++i) {
        if (i == longest) continue;
        const auto& line = level.data[i];
        board.OnPostSquareInput(InputState::OnBlockButtonDown, line.front());
        for (size_t j = 1; j < line.size(); ++j)
            board.OnPostSquareInput(InputState::OnBlockButtonEnter, line[j]);
        board.OnPostSquareInput(InputState::OnInputUP, -1);
    }
    const auto& line = level.data[longest];
    board.OnPostSquareInput(InputState::OnBlockButtonDown, line.front());
    // Forward to the cell before the partner, then back to the terminal.
    std::vector<int> walk(line.begin() + 1, line.end() - 1);
    walk.insert(walk.end(), line.rbegin() + 2, line.rend());
    size_t at = 0;
    size_t pieces = 0;
    for (auto _ : state) {
        board.OnPostSquareInput(InputState::OnBlockButtonEnter, walk[at]);
        pieces += board.Pieces().size();
        benchmark::DoNotOptimize(board.TakeEvents());
        at = (at + 1) % walk.size();
    }
    benchmark::DoNotOptimize(pieces);
    state.counters["side"] = level.side;
    state.counters["pairs"] = static_cast<double>(level.data.size());
    state.counters["steps_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PairsDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
