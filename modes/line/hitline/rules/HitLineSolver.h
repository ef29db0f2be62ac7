#pragma once
// A search over swipes: from the level's start, every direction the board's slide rule allows,
// until every paintable cell is painted. Used to prove shipped levels winnable and by the
// generator to keep only winnable ones.
#include <cstdint>
#include <vector>

#include "modes/line/hitline/rules/HitLineBoard.h"

namespace hitline {

struct SolveResult {
    enum class Outcome { Solved, Unsolvable, TooLarge };
    Outcome outcome = Outcome::Unsolvable;
    std::vector<HitLineInputStatus> swipes;  // a winning order when Solved
    int64_t states = 0;                      // distinct (brush cell, painted set) states seen
};

// Depth first, the slides that paint most first, each state once. TooLarge when more than
// `maxStates` states were seen without a win.
SolveResult Solve(const HitLineLevelModel& level, int64_t maxStates = 2'000'000);

}  // namespace hitline
