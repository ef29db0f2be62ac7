#pragma once
// The pairs level file: one level a line,
//   side,width,height,count;entry 1;...;entry count
// each entry a pair's solution line as comma-separated cell ids, terminal to terminal. A line is
// checked whole before its level is built; the first line refused ends the file (the levels
// before it stay, so level numbers and the player's progress keep their meaning).
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "modes/line/pairs/rules/SquareLevelModel.h"

// The pair colours of the board: a level whose pairs need more is refused.
inline constexpr int kSquareColourCount = 16;
// The largest grid side the board's layout fits: a cell keeps 80 canvas units or more.
inline constexpr int kSquareMaxSide = 12;

struct SquareLevelFile {
    std::vector<SquareLevelModel> levels;  // levels 1 to levels.size(), in order
    std::optional<std::string> error;      // "<source>: level <n>: <why>" for the line refused
};

// Blank lines (white space alone) are skipped and not counted; every number may carry white
// space around it, so a carriage return before the line feed is harmless.
SquareLevelFile ParseSquareLevelFile(std::string_view text, std::string_view source);
// One line as level `level`: the model, or why it is refused.
std::variant<SquareLevelModel, std::string> ParseSquareLevelLine(std::string_view line, int level);
// Why a model cannot be played as it stands, or nullopt: ids off the grid, a cell used twice,
// steps that are not orthogonal, no pair, more colours than the board has.
std::optional<std::string> CheckSquareLevel(const SquareLevelModel& model);
