#pragma once
// Makes one-stroke levels. A level is a random trail over a square grid of points: each step
// goes to a neighbouring point (straight or diagonal) along a line not used yet, or, while the
// pack allows more, back along a line used once, which makes it a double line. Lines between
// neighbours never pass another point, and two diagonals of one cell never cross, so the figure
// reads clearly; the trail is a stroke that draws all of it, so every level is solvable by
// construction. Some single lines then become one-way, in the direction the trail takes them.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace onestrokegen {

struct Pack {
    std::string name;  // base name of the level file
    int sideFrom = 3;  // points per side of the grid, rising over the pack
    int sideTo = 3;
    int segmentsFrom = 5;  // segments of the stroke, rising over the pack
    int segmentsTo = 5;
    int doubles = 0;        // at most this many double lines in a level
    int oneWays = 0;        // at most this many one-way lines in a level
    bool tutorial = false;  // the first level is the fixed figure the tutorial teaches with
};

// One visited point of the stroke in file coordinates, with the type of the line leading to it
// (the first point's type is not used).
struct Step {
    int x = 0;
    int y = 0;
    int type = 0;
    bool operator==(const Step&) const = default;
};
using Stroke = std::vector<Step>;

// The value of `from`..`to` at level `index` (0-based) of `count`.
int Rising(int from, int to, int index, int count);

// A house with its roof: six segments, the first five the tutorial's steps.
Stroke TutorialStroke();

// One level: a stroke of `segments` over a side x side grid.
Stroke MakeLevel(engine::Random& random, int side, int segments, int doubles, int oneWays);

// `count` levels for each pack, no two with the same figure.
std::vector<std::vector<Stroke>> MakePacks(const std::vector<Pack>& packs, int count, uint32_t seed);

// The stroke as a line of its file.
std::string LevelLine(const Stroke& stroke);

// The command line: --out-dir DIR --pack PLAN... [--seed N] [--count N] [--no-tutorial]; writes
// one level file per pack. Returns 0, 1 when a pack could not be made or written, 2 for a
// command line it cannot use.
int RunLevelGenerator(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace onestrokegen
