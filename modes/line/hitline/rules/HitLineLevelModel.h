#pragma once
// One hit-line level: a grid of cell codes, row 0 at the top, and the cell the brush starts on.
#include <vector>

// Cell codes: 0 no cell, -1 a box, 1 a paintable cell, 2..30 (even) a paintable outline cell
// whose bits say which neighbours are outside the shape. Other negatives read as no cell.
namespace hitline {
inline constexpr int kBox = -1;
inline constexpr int kOutsideLeft = 2;
inline constexpr int kOutsideRight = 4;
inline constexpr int kOutsideDown = 8;
inline constexpr int kOutsideUp = 16;
inline constexpr int kMaxSide = 64;
}  // namespace hitline

struct HitLineLevelModel {
    int level = 0;
    int height = 0;
    int width = 0;
    int start = -1;
    std::vector<int> blocks;  // width * height codes, row by row from the top

    bool operator==(const HitLineLevelModel&) const = default;
};
