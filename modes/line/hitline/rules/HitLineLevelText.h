#pragma once
// The hit-line level file: levels one after another, each a header "width,height,start[,n]"
// and then `height` rows of comma-separated cell codes. Empty lines are skipped anywhere; a
// level's number is its header's place in the file, whatever the fourth field says. Numbers may
// carry a leading '+' as well as a '-'.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modes/common/LevelFile.h"
#include "modes/line/hitline/rules/HitLineLevelModel.h"

namespace hitline {

// The first `count` fields of a row as integers; further fields (a trailing comma's empty one)
// are not looked at. With `skipEmpty` empty fields do not count. nullopt with `error` set when
// one of them is no integer or the row has fewer than `count`.
std::optional<std::vector<int>> ReadRow(std::string_view line, int count, bool skipEmpty, std::string& error);
// ReadRow appending to `out`; false with `error` set, and `out` as it was, when ReadRow refuses.
bool AppendRow(std::string_view line, int count, bool skipEmpty, std::vector<int>& out, std::string& error);

// Reads a level file. A bad header or a value that is no integer stops the read (the levels
// before stay). A level whose start is not one of its paintable cells, or whose rows the file
// ends before, is counted but refused, so it can never reach the board.
modes::LevelFile<HitLineLevelModel> ParseLevelFile(std::string_view text, std::string_view source);

// The text of one level: the header `width,height,start,level`, then its rows, no trailing
// commas, each line ended by "\n".
std::string FormatLevel(const HitLineLevelModel& model);

}  // namespace hitline
