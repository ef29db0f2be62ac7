#pragma once
// Proves a roll-ball level solvable and measures it: a breadth-first search over the layouts the
// slides reach from the starting one, so the first layout whose track is complete is one of fewest
// slides. Tiles of one code are alike to the track, so layouts are told apart by their codes only.
// The search is bounded by the number of layouts it keeps.
#include <cstdint>
#include <vector>

#include "modes/block/rollball/rules/RollBallBoard.h"
#include "modes/block/rollball/rules/RollBallLevelModel.h"

namespace rollball {

inline constexpr int64_t kLayoutBudget = 3'000'000;

struct SolveResult {
    enum class Outcome { Solved, NoSolution, OutOfLayouts, NotALevel };
    Outcome outcome = Outcome::NotALevel;
    std::vector<Slide> slides;  // a solution of fewest slides, tiles by id, when Solved
    int64_t layouts = 0;        // layouts reached
};

// The level should be well formed (CheckLevel); one that is not gives NotALevel. A level whose
// starting track is already complete is solved with no slide.
SolveResult Solve(const RollBallLevelModel& level, int64_t layoutBudget = kLayoutBudget);

}  // namespace rollball
