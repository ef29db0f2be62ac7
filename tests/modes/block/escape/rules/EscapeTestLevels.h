#pragma once
// Small escape levels for the tests, written as the cells each block covers.
#include <initializer_list>
#include <vector>

#include "modes/block/escape/rules/EscapeLevelModel.h"

namespace escapetest {

struct B {
    int direction;  // escape::kHorizontal or escape::kVertical
    std::vector<int> cells;
    bool escape = false;
};

inline escape::EscapeLevelModel MakeLevel(int width, int height, int door, std::initializer_list<B> blocks,
                                          int number = 2) {
    escape::EscapeLevelModel level;
    level.m_nLevelID = number;
    level.m_nColumn = width;
    level.m_nRow = height;
    level.m_nMapOut = door;
    level.m_nVersion = 1;
    int idx = 0;
    for (const B& b : blocks) {
        escape::EscapeCellDataModel cell;
        cell.m_nDirection = b.direction;
        cell.m_listPosIndex = b.cells;
        cell.m_bEscape = b.escape;
        cell.m_nIndex = idx++;
        level.m_listEscapeCellData.push_back(cell);
    }
    return level;
}

constexpr int H = escape::kHorizontal;
constexpr int V = escape::kVertical;

// The first level's tutorial board: 5 x 5, the door on the right of row 2, the escape block on
// cells 10 and 11, a vertical block on 7 and 12 in its way.
inline escape::EscapeLevelModel TutorialLevel() {
    return MakeLevel(5, 5, 14, {{H, {10, 11}, true}, {V, {7, 12}}}, 1);
}

}  // namespace escapetest
