#pragma once
// The escape level line, read by the level list and the solver, written by the generator: one
// JSON object a line,
//   {"mapOut":14,"width":5,"height":5,"version":1,"cellData":[
//     {"direction":12,"idx":0,"escape":1,"data":[10,11]},{"direction":3,"idx":1,"data":[7,12]}]}
// Every non-empty line of a file is one level, numbered from 1 over the non-empty lines.
#include <optional>
#include <string>
#include <string_view>

#include "modes/block/escape/rules/EscapeLevelModel.h"
#include "modes/common/LevelFile.h"

namespace escape {

// The side of the board the door cell lies on: the first of bottom, left, top, right whose edge
// holds it (a corner takes the bottom door before the side doors, the left door before the top
// one); EM_NONE off the board or inside it.
ENUM_DIRECTION DoorSide(int mapOut, int width, int height);

// Whether the board can play the level, with `error` saying why not: a board of 1 to kMaxSide
// cells a side; the door on an edge; every block horizontal (12) or vertical (3), one straight
// run of cells on the board along its axis; no cell in two blocks; exactly one escape block,
// lying in the door's row (door left or right, the block horizontal) or column (door at the
// bottom or on top, the block vertical). A door on no edge or across the escape block's axis
// would hand the level over at the first touch.
bool CheckLevel(const EscapeLevelModel& level, std::string& error);

// One line read as level `level`, checked whole: the JSON object with every key but "escape"
// present and every number a whole number that fits an int, then CheckLevel. nullopt with
// `error` otherwise.
std::optional<EscapeLevelModel> ReadLevelLine(std::string_view line, int level, std::string& error);

// A level file. A line that is no playable level is refused with a line naming the file and the
// level; the levels after it keep their numbers. Level 1 needs a second block besides the
// escape block: the first level's tutorial points at it.
modes::LevelFile<EscapeLevelModel> ParseLevelFile(std::string_view text, std::string_view fileName);

// The line of a level, keys in the order above; "escape" only on the escape block.
std::string FormatLevelLine(const EscapeLevelModel& level);

}  // namespace escape
