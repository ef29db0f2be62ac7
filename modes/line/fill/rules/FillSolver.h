#pragma once
// Finds a path from a level's start that covers every cell that is not a hole: a depth-first
// search with backtracking that tries the steps up, down, right, left in that order and keeps
// the first covering path. Every attempted step costs one unit of the budget, also one that
// is impossible or leads onto the path; the start cell is never entered again.
#include <cstdint>
#include <string>
#include <vector>

#include "modes/line/fill/rules/FillLevelModel.h"

namespace fill {

inline constexpr int64_t kTryCount = 100'000'000;  // step budget per level

struct SolveResult {
    enum class Outcome { Solved, NoPath, OutOfSteps };
    Outcome outcome = Outcome::NoPath;
    std::vector<int> answer;  // the covering path, start first, when Solved
    int64_t steps = 0;        // budget units used
};

// The level must be one the level-line parser accepts. The search prunes subtrees that hold no
// covering path (parity, connectivity, dead ends), so it finds the same first answer as the
// exhaustive search in far fewer steps; the budget counts the steps it takes.
SolveResult Solve(const FillLevelModel& level, int64_t tryCount = kTryCount);

// The search without pruning: every step of the direction order is tried. The level generator
// keeps it, so the shipped packs stay what their seed made.
SolveResult SolveExhaustive(const FillLevelModel& level, int64_t tryCount = kTryCount);

// The exhaustive search one step at a time over plain lists (the path and the holes searched
// cell by cell, the tried directions in a map): slow, kept as the reference whose answers and
// step counts SolveExhaustive must match, and whose answers Solve must match.
SolveResult SolveByLists(const FillLevelModel& level, int64_t tryCount = kTryCount);

// The solver's log lines: a level without a covering path, and a budget used up.
std::string NoPathMessage(int level);
std::string OutOfStepsMessage(int64_t tryCount, int level);

}  // namespace fill
