#pragma once
// The hit-line level file: levels one after another, each a header "width,height,start[,n]"
// and then `height` rows of comma-separated cell codes. Empty lines are skipped anywhere; a
// level's number is its header's place in the file, whatever the fourth field says.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modes/line/hitline/rules/HitLineLevelModel.h"

namespace hitline {

// The non-empty lines of a text, cut at CR, LF or both; a leading UTF-8 byte-order mark is
// dropped (the tools write one). A line of blanks counts as empty.
std::vector<std::string_view> SplitLines(std::string_view text);

// The comma-separated fields of a line.
std::vector<std::string_view> SplitFields(std::string_view line);

// A decimal integer with optional sign and blanks around it; nullopt for anything else.
std::optional<int> ToInt(std::string_view text);

// The first `count` fields of a row as integers; further fields (a trailing comma's empty one)
// are not looked at. With `skipEmpty` empty fields do not count. nullopt with `error` set when
// one of them is no integer or the row has fewer than `count`.
std::optional<std::vector<int>> ReadRow(std::string_view line, int count, bool skipEmpty, std::string& error);

struct LevelFile {
    std::map<int, HitLineLevelModel> levels;  // by number; a level with missing rows is not here
    int headers = 0;                          // levels begun, complete or not
    std::vector<std::string> errors;          // one line per refused level or the fault that stopped the read
    bool complete = true;                     // false when a bad header or value stopped the read
};

// Reads a level file. A bad header or a value that is no integer stops the read (the levels
// before stay). A level whose grid is out of size or whose start is not one of its paintable
// cells is counted but not stored, so it can never reach the board.
LevelFile ParseLevelFile(std::string_view text, std::string_view source);

// The text of one level: the header `width,height,start,level`, then its rows, no trailing
// commas, each line ended by "\n".
std::string FormatLevel(const HitLineLevelModel& model);

}  // namespace hitline
