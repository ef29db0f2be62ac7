#pragma once
// Makes the shipped hit-line levels: each shape is carved by a random walk of slides, every
// slide ending in front of a cell the walk then keeps empty, so the walk itself wins the level.
// The drawn grids go through the level maker, and a level is kept only when the search over
// swipes wins it from the maker's start.
#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/core/Random.h"
#include "modes/line/hitline/rules/HitLineLevelModel.h"

namespace hitlinetools {

inline constexpr int kStyleCount = 10;
inline constexpr int kLevelsPerStyle = 30;
inline constexpr uint32_t kSeed = 21;

// The inner grid (inside the empty frame) of level `index` (from 0) of style `style` (from 0):
// sizes never shrink through a style, and each style starts no smaller than the one before.
struct GridSize {
    int width = 0;
    int height = 0;
};
GridSize SizeOf(int style, int index);

// A drawn grid (0 outside, 1 shape) with its frame, carved from the bottom-left cell of its
// leftmost column, so the maker picks the walk's own start.
HitLineLevelModel DrawShape(GridSize inner, int slides, engine::Random& random);

// The drawn grids of one style, numbered from 1, no two alike, each won by the search after
// the maker has converted it.
std::vector<HitLineLevelModel> GenerateStyle(int style, int count, engine::Random& random);

// The command line: [--out DIR] [--seed N]; writes hitline_1.txt to hitline_<kStyleCount>.txt.
int RunLevelGenerator(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace hitlinetools
