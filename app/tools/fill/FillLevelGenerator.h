#pragma once
// Makes the shipped fill levels: for each style, levels of rising size, each a random path that
// covers a grid with some cells left out as holes, started at one of the path's ends and
// answered by the solver (fill::Solve), so the hint shows the solver's path.
#include <cstdint>
#include <ostream>
#include <set>
#include <tuple>
#include <vector>

#include "engine/core/Random.h"
#include "modes/line/fill/rules/FillLevelModel.h"

namespace filltools {

inline constexpr int kStyleCount = 20;
inline constexpr int kLevelsPerStyle = 30;
inline constexpr uint32_t kSeed = 19;
// A candidate the solver does not answer within this many steps is drawn again: the shipped
// answers stay well inside the solver's own budget.
inline constexpr int64_t kGeneratorTries = 20'000'000;

struct GridPath {
    std::vector<int> path;   // covers every cell but the holes, in order
    std::vector<int> holes;  // ascending
};

// A random covering path of a width x height grid with `holes` cells left out: a row-by-row
// path mixed by end moves (an end joins a neighbour on the path and the loop it closes is
// turned round), its end dropped as a hole and the path mixed again, once per hole.
GridPath RandomGridPath(int width, int height, int holes, engine::Random& random);

// The grid of level `index` (from 0) of style `style` (from 0): styles and levels grow.
struct GridSize {
    int width = 0;
    int height = 0;
};
GridSize SizeOf(int style, int index);

// What makes a fill level the same puzzle as another: its grid, start and holes, taken in the
// least of its eight turned and mirrored forms, so a level and its mirror image give one key.
using LevelKey = std::tuple<int, int, int, std::vector<int>>;
LevelKey CanonicalKey(int width, int height, int start, const std::vector<int>& holes);

// The levels of one style, numbered from 1, no two alike, each with the solver's answer.
// `taken`: the keys of the levels made so far, also in other styles; those made here are added.
std::vector<fill::FillLevelModel> GenerateStyle(int style, int count, engine::Random& random,
                                                std::set<LevelKey>* taken = nullptr);

// The command line: [--out DIR] [--seed N]; writes fill_1.txt to fill_<kStyleCount>.txt.
int RunFillLevelGenerator(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace filltools
