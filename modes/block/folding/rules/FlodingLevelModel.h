#pragma once
// One folding level as its level line gives it: a grid of cells, row 0 at the top. A cell is a
// coloured cell, a target (it starts grey and asks for a colour) or a brick ("Nil").
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace folding {

// The largest side a level may have: far more than the board can show, small enough that
// rows * columns never overflows.
inline constexpr int kMaxSide = 30;

// The colour texts of the level format and of the board.
inline constexpr std::string_view kGray = "Gray";
inline constexpr std::string_view kNil = "Nil";
// The six colour groups, in the order the looks are dealt.
inline constexpr std::array<std::string_view, 6> kColorNames = {"RG", "R", "G", "B", "RB", "GB"};

// A cell's colour as the rules keep it: 0 grey, 1 to 6 the groups of kColorNames, 7 a brick.
using Colour = int8_t;
inline constexpr Colour kGrayColour = 0;
inline constexpr Colour kNilColour = 7;
inline constexpr int kGroupCount = 6;

inline constexpr bool IsGroup(Colour c) {
    return c >= 1 && c <= kGroupCount;
}
// The colour of a name of the format ("RG" ... "GB", "Nil", "Gray"); -1 for anything else.
Colour ColourOf(std::string_view name);
std::string_view NameOf(Colour colour);

struct FlodBlockModel {
    std::string m_Color;  // the cell's colour, or the colour a target asks for
    bool m_bTip = false;  // a target: starts grey

    // From one token: the colour before the first "_"; a target when the token has exactly one.
    static FlodBlockModel Init(std::string_view token);
    bool operator==(const FlodBlockModel&) const = default;
};

struct FlodingLevelModel {
    int m_nLevelID = 0;  // its number in the file, from 1
    int m_nRow = 0;
    int m_nColumn = 0;
    std::vector<FlodBlockModel> m_arrFlodBlockMap;  // row by row from the top, rows * columns

    const FlodBlockModel& At(int row, int column) const {
        return m_arrFlodBlockMap[static_cast<size_t>(row * m_nColumn + column)];
    }
    int CellCount() const { return m_nRow * m_nColumn; }
    bool operator==(const FlodingLevelModel&) const = default;
};

}  // namespace folding
