#pragma once
// The folding level line, read by the level list and the solver, written by the generator:
//   rows,columns,token#token#...
// e.g. "3,3,R#R_t#Nil#...". Every "\n"-separated line is one level once its spaces and CRs are
// removed; a line with nothing left is skipped, and levels are numbered from 1 over the others.
// A token is a colour name ("RG", "R", "G", "B", "RB", "GB") or "Nil" (a brick); a colour name
// joined by "_" to a suffix is a target asking for that colour; a token of more parts is a plain
// cell of its first part's colour.
#include <optional>
#include <string>
#include <string_view>

#include "modes/block/folding/rules/FlodingLevelModel.h"
#include "modes/common/LevelFile.h"

namespace folding {

// The line without its "\n", " " and "\r" characters.
std::string StripLevelLine(std::string_view line);

// One stripped line as level `level`, or nullopt with `error` saying why it is none: the sizes
// are whole numbers from 1 to kMaxSide, the token count is rows * columns and every token names
// a colour or a brick (a brick is never a target). Fields after the third are not read.
std::optional<FlodingLevelModel> InitFlodModel(std::string_view line, int level, std::string& error);

// A level file. A line that is no level keeps its number (so the levels after it, and the
// player's progress, keep theirs) and is refused with an error line naming the file and level.
modes::LevelFile<FlodingLevelModel> ParseLevelFile(std::string_view text, std::string_view source);

// The line of a level; targets are written with the suffix "_t".
std::string FormatLevelLine(const FlodingLevelModel& model);

}  // namespace folding
