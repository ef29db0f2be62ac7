#pragma once
// The pairs level file: one level a line,
//   side,width,height,count;entry 1;...;entry count
// each entry a pair's solution line as comma-separated cell ids, terminal to terminal. A line is
// checked whole before its level is built; the first line refused ends the file (the levels
// before it stay, so level numbers and the player's progress keep their meaning).
#include <optional>
#include <string>
#include <string_view>

#include "modes/common/LevelFile.h"
#include "modes/line/pairs/rules/SquareLevelModel.h"

namespace pairs {

// The pair colours of the board: a level whose pairs need more is refused.
inline constexpr int kSquareColourCount = 16;
// The largest grid side the board's layout fits: a cell keeps 80 canvas units or more.
inline constexpr int kSquareMaxSide = 12;

// Blank lines (white space alone) are skipped and not counted; every number may carry white
// space around it. A refused line stops the read with
// "<source>: level <n>: <why>; the file is read up to level <n - 1>".
modes::LevelFile<SquareLevelModel> ParseSquareLevelFile(std::string_view text, std::string_view source);
// One line as level `level`; nothing, with the reason in `error`, when it is refused.
std::optional<SquareLevelModel> ParseSquareLevelLine(std::string_view line, int level, std::string& error);
// Why a model cannot be played as it stands, or nullopt: ids off the grid, a cell used twice,
// steps that are not orthogonal, no pair, more colours than the board has.
std::optional<std::string> CheckSquareLevel(const SquareLevelModel& model);

}  // namespace pairs
