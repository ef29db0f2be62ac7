#pragma once
// Small roll-ball levels for the rules' tests, written row by row as the level record holds them.
#include <vector>

#include "modes/block/rollball/rules/RollBallBoard.h"
#include "modes/block/rollball/rules/RollBallLevelModel.h"

namespace rollballtest {

inline rollball::RollBallLevelModel Level(int width, std::vector<int> data, std::vector<int> succPath) {
    rollball::RollBallLevelModel level;
    level.widthNum = width;
    level.heightNum = width > 0 ? static_cast<int>(data.size()) / width : 0;
    level.data = std::move(data);
    level.succPath = std::move(succPath);
    return level;
}

// Start on the right, end on the left of the top row, the gap between them empty; the straight
// tile 4 below the gap completes the track when it slides up.
inline rollball::RollBallLevelModel SlideFourUp() {
    return Level(3,
                 {2, 0, 8,     //
                  15, 10, 15,  //
                  15, 15, 15},
                 {0, 1, 2});
}

// A board of 100 x 100 units a cell, the tile template as large as a cell.
inline rollball::BoardGeometry Geometry(const rollball::RollBallLevelModel& level) {
    return rollball::BoardGeometry::For(level.widthNum, level.heightNum, 100.f * level.widthNum,
                                        100.f * level.heightNum, 100, 100);
}

}  // namespace rollballtest
