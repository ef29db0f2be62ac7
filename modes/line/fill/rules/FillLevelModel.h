#pragma once
// One fill level as its level line gives it. Cells are numbered row by row from the top left:
// row r, column c is r * width + c.
#include <optional>
#include <vector>

namespace fill {

// Larger grids cannot be shown on the board; the limit also keeps width * height far from
// overflowing.
inline constexpr int kMaxSide = 100;

struct FillLevelModel {
    int level = 0;  // its number in the file, from 1
    int width = 0;
    int height = 0;
    int point = 0;                           // the start cell
    std::optional<std::vector<int>> blank;   // the holes; absent when the level has none
    std::optional<std::vector<int>> answer;  // a covering path, start first; absent without one

    int HoleCount() const { return blank ? static_cast<int>(blank->size()) : 0; }
    bool operator==(const FillLevelModel&) const = default;
};

}  // namespace fill
