#pragma once
// Finds the fewest folds that leave no grey cell: a breadth-first search over the boards the
// folds reach, trying the level's colours in order and each in the directions up, down, left,
// right. Each board reached costs one unit of the budget.
#include <cstdint>
#include <vector>

#include "modes/block/folding/rules/FlodingLevelModel.h"
#include "modes/block/folding/rules/FoldGeometry.h"

namespace folding {

inline constexpr int64_t kSolveBudget = 5'000'000;  // boards per level

struct Fold {
    Colour colour = kGrayColour;
    Dir dir = Dir::EM_FINGER_MOVE_UP;
    bool operator==(const Fold&) const = default;
};

struct SolveResult {
    enum class Outcome { Solved, NoSolution, OutOfBudget, NotALevel };
    Outcome outcome = Outcome::NotALevel;
    std::vector<Fold> folds;  // a shortest solution, when Solved
    int64_t boards = 0;       // boards reached
};

SolveResult Solve(const FlodingLevelModel& level, int64_t budget = kSolveBudget);

}  // namespace folding
