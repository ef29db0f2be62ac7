#pragma once
// The one-stroke level line: the solution's points in order, each after the first with the type
// of the line that leads to it:
//   x,y;x,y,type;x,y,type...
// e.g. "0,0;100,0,1;0,0,1;0,100,0" (a double line to the right, then a line down from the start).
// Every non-empty line of a file is one level, numbered from 1 over the non-empty lines.
#include <optional>
#include <string>
#include <string_view>

#include "modes/common/LevelFile.h"
#include "modes/line/onestroke/rules/OneLineLevelModel.h"

namespace onestroke {

// The line as level `level`, or nullopt with `error` saying why it is not one. Coordinates are
// decimal numbers ("." as the separator, whatever the locale), spaces around numbers allowed;
// a third number in the first item and numbers after the type are not read. Checked before the
// record is built: every item has its numbers, every type is 0, 1 or 2, the stroke has at least
// one segment and none ends where it starts (such a line has no length to draw or to drag along).
std::optional<OneLineLevelModel> ReadLevelLine(std::string_view line, int level, std::string& error);

// A level file; a line that is no level ends the read, keeping the levels before it. `source`
// names the file in the error line.
modes::LevelFile<OneLineLevelModel> ParseLevelFile(std::string_view text, std::string_view source);

}  // namespace onestroke
