#pragma once
// One escape level as its level line gives it. Cells are numbered row by row from the bottom
// left: row r, column c is r * width + c. A block slides along its axis only: a horizontal
// block (direction 12) left and right, a vertical one (3) up and down.
#include <vector>

namespace escape {

inline constexpr int kHorizontal = 12;
inline constexpr int kVertical = 3;

// Larger boards cannot be shown; the limit also keeps width * height far from overflowing.
inline constexpr int kMaxSide = 16;

enum class ENUM_DIRECTION { EM_NONE = 0, EM_UP = 1, EM_DOWN = 2, EM_LEFT = 3, EM_RIGHT = 4 };

constexpr ENUM_DIRECTION Opposite(ENUM_DIRECTION d) {
    switch (d) {
        case ENUM_DIRECTION::EM_UP:
            return ENUM_DIRECTION::EM_DOWN;
        case ENUM_DIRECTION::EM_DOWN:
            return ENUM_DIRECTION::EM_UP;
        case ENUM_DIRECTION::EM_LEFT:
            return ENUM_DIRECTION::EM_RIGHT;
        case ENUM_DIRECTION::EM_RIGHT:
            return ENUM_DIRECTION::EM_LEFT;
        case ENUM_DIRECTION::EM_NONE:
            break;
    }
    return ENUM_DIRECTION::EM_NONE;
}

// One block.
struct EscapeCellDataModel {
    int m_nDirection = kHorizontal;
    std::vector<int> m_listPosIndex;  // the cells it covers at the start, in file order
    int m_nIndex = 0;                 // the file's block number; stored only
    bool m_bEscape = false;           // the block that must leave through the door

    bool IsHorizontal() const { return m_nDirection == kHorizontal; }
    bool operator==(const EscapeCellDataModel&) const = default;
};

struct EscapeLevelModel {
    int m_nLevelID = 0;                                     // its number in the file, from 1
    int m_nMapOut = 0;                                      // the door's cell
    int m_nColumn = 0;                                      // width
    int m_nRow = 0;                                         // height
    int m_nVersion = 0;                                     // stored only
    std::vector<EscapeCellDataModel> m_listEscapeCellData;  // drawing order, file order

    bool operator==(const EscapeLevelModel&) const = default;
};

}  // namespace escape
