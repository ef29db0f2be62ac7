#pragma once
// One roll-ball level as its record gives it. Cells are numbered row by row from the top left:
// row r, column c is r * widthNum + c.
#include <vector>

namespace rollball {

struct RollBallLevelModel {
    std::vector<int> data;      // the tile code of each cell; 0 is an empty cell
    std::vector<int> succPath;  // the solution track as cells, start terminal first
    int widthNum = 0;
    int heightNum = 0;

    int CellCount() const { return widthNum * heightNum; }
    bool operator==(const RollBallLevelModel&) const = default;
};

}  // namespace rollball
