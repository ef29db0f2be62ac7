#pragma once
// The roll-ball level texts. A style's level package is a list of level names, one a line, lines
// separated by "\n"; an empty line is skipped and every other line, untrimmed, names the level
// whose number is its place among the non-empty lines. Each level is a resource of its own in the
// mode's folder, one JSON object with the keys "data", "succPath", "widthNum" and "heightNum".
#include <optional>
#include <string>
#include <string_view>

#include "modes/block/rollball/rules/RollBallLevelModel.h"
#include "modes/common/LevelFile.h"

namespace rollball {

// The largest board the page can show; it also keeps the cell count far from overflowing.
inline constexpr int kMaxSide = 12;

// Why `name` cannot name a level resource inside the mode's folder, or nullopt when it can: it
// must be a relative path of non-empty parts other than "." and "..", without backslashes, control
// characters or a trailing carriage return (a package saved with "\r\n" line ends).
std::optional<std::string> CheckLevelName(std::string_view name);

// The package: a name that cannot name a resource in the folder is counted but refused (it keeps
// its number, so the levels after it and the player's progress keep theirs), with a line naming the
// source and the level.
modes::LevelFile<std::string> ParseLevelPackage(std::string_view text, std::string_view source);

// Why the level is not well formed, or nullopt: 1 to kMaxSide columns and rows, one code of 0 to 22
// for each cell, a solution path that begins on a start terminal, ends on an end terminal and runs
// through neighbouring cells of the board, each once.
std::optional<std::string> CheckLevel(const RollBallLevelModel& level);

// A level record read from its JSON text, or nullopt with `error` saying why it is none (no JSON
// object, a key missing or of the wrong type, or a level that is not well formed).
std::optional<RollBallLevelModel> ReadLevel(std::string_view json, std::string& error);

// The record of a level, keys in the order above, on one line.
std::string WriteLevel(const RollBallLevelModel& level);

}  // namespace rollball
