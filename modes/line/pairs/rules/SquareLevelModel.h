#pragma once
// One connect-the-pairs level as its file line gives it.
#include <vector>

namespace pairs {

struct SquareLevelModel {
    int level = 0;     // position of its line among the non-empty lines of the file, from 1
    int linePair = 0;  // the pair count of the header
    int side = 0;      // the grid is side x side, numbered row by row from the top-left
    int width = 0;     // columns the puzzle occupies, for centring
    int height = 0;    // rows the puzzle occupies, for centring
    // One entry per pair in file order: its solution line from one terminal to the other. An
    // entry of fewer than two cells forms no pair but keeps its colour slot.
    std::vector<std::vector<int>> data;

    bool operator==(const SquareLevelModel&) const = default;
};

}  // namespace pairs
