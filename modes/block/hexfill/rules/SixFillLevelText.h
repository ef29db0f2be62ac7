#pragma once
// The hexagon-fill level line: columns separated by ",", the cells of a column by ";", each cell
// a decimal code or a decoy mark ("x2": piece 2 and the decoy piece; its second character's
// digit times 99). Every non-empty line is one level, numbered from 1 over the non-empty lines.
#include <optional>
#include <string>
#include <string_view>

#include "modes/block/hexfill/rules/SixFillLevelModel.h"
#include "modes/common/LevelFile.h"

namespace hexfill {

// Beyond what any page shows; a cell key (h + w * 10000) needs rows below 10000.
inline constexpr int kMaxColumns = 64;
inline constexpr int kMaxRows = 64;

// A token's cell code: the integer, or for anything else (second character - 48) * 99; nullopt
// for a non-integer of fewer than two characters, which stops the read of its file.
std::optional<int32_t> CellCode(std::string_view token);

// A file. A token that is neither an integer nor a mark stops the read (the levels before it
// stay); a line wider or taller than the limits above, or without a cell to fill, is refused with
// a line naming the file and the level, and the levels after it keep their numbers.
modes::LevelFile<SixFillLevelModel> ParseLevelFile(std::string_view text, std::string_view fileName);

// The line of a level; a decoy cell of piece p is written "x" followed by p (p below 10), or as
// the integer p * 99, which reads the same.
std::string FormatLevelLine(const SixFillLevelModel& level);

}  // namespace hexfill
