#pragma once
// One hexagon-fill level: the cell codes by column, then by row (row 0 at the top of its column).
//   c < 0                        no cell
//   c = 0                        an obstacle, never filled
//   c >= 1, not a multiple of 99 to fill; in the solution covered by piece c
//   c >= 99, a multiple of 99    to fill; covered by piece c / 99 and also a cell of the decoy piece
// Odd columns sit half a cell lower than even ones.
#include <cstdint>
#include <vector>

namespace hexfill {

struct SixFillLevelModel {
    std::vector<std::vector<int32_t>> sixs;
    bool operator==(const SixFillLevelModel&) const = default;
};

}  // namespace hexfill
