#pragma once
// Small jigsaw levels for the rules' tests, in level units.
#include <vector>

#include "modes/block/jigsaw/rules/JigsawLevelModel.h"

namespace jigsawtest {

using jigsaw::JigsawBlockModel;
using jigsaw::JigsawLevelModel;
using jigsaw::JigsawVector2;

inline std::vector<JigsawVector2> Box(int x, int y, int w, int h) {
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

inline JigsawBlockModel Piece(std::vector<std::vector<JigsawVector2>> polygons, int colorId = 1,
                              JigsawVector2 tip = {0, 0}) {
    JigsawBlockModel b;
    b.colorId = colorId;
    b.vertexArray = std::move(polygons);
    b.tipPos = tip;
    b.scaleNum = 1;
    return b;
}

// The board in four quarters, pieces 0 to 3 (bottom-left, bottom-right, top-left, top-right), each
// movable unless named in `fixed`.
inline JigsawLevelModel Quarters(std::vector<int> fixed = {}) {
    JigsawLevelModel level;
    const JigsawVector2 corners[] = {{0, 0}, {250, 0}, {0, 250}, {250, 250}};
    for (int i = 0; i < 4; ++i) {
        bool isFixed = false;
        for (int f : fixed) isFixed = isFixed || f == i;
        level.blockData.push_back(
            Piece({Box(corners[i].x, corners[i].y, 250, 250)}, isFixed ? 0 : i + 1, {100 * i, 0}));
    }
    return level;
}

}  // namespace jigsawtest
