#pragma once
// The fill level line, read by the level list and by the solver, written by the solver:
//   width,height,holes;start[;hole]...[;answer,cells,...]
// e.g. "3,3,1;4;8;4,5,2,1,0,3,6,7". Every non-empty line of a file is one level, numbered
// from 1 over the non-empty lines.
#include <optional>
#include <string>
#include <string_view>

#include "modes/common/LevelFile.h"
#include "modes/line/fill/rules/FillLevelModel.h"

namespace fill {

// One line read as level `level`.
struct LevelLineRead {
    FillLevelModel model;
    int missingHoles = 0;  // hole fields the line announces but lacks; the record keeps the rest
};

// The line as a level, or nullopt with `error` saying why it is not one. The record is checked
// before it is built: the grid has 1 to kMaxSide columns and rows, the start and every hole
// lie on it, the start is no hole and no hole is given twice (a repeated hole would make the
// board need one cell less than it has). Numbers may carry blanks around them. With
// `readAnswer` false an answer field is skipped unread. An empty answer field means no answer.
std::optional<LevelLineRead> ReadLevelLine(std::string_view line, int level, bool readAnswer,
                                           std::string& error);

// A level file: a missing hole field gives `fileName` + "数据错误！第" + level + "行" and the
// level stays; a line that is no level ends the read, keeping the levels before it.
modes::LevelFile<FillLevelModel> ParseLevelFile(std::string_view text, std::string_view fileName);

// The line of a level: holes in their order, then the answer when there is a non-empty one.
std::string FormatLevelLine(const FillLevelModel& model);

}  // namespace fill
