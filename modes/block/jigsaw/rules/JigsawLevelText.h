#pragma once
// Reading jigsaw files. A level package names one level resource per non-empty line, numbered
// from 1; a level resource is one JSON object ("scaleNum", "blockData" of pieces with "colorId",
// "vertexArray", "tipPos", "scaleNum").
#include <optional>
#include <string>
#include <string_view>

#include "modes/block/jigsaw/rules/JigsawLevelModel.h"
#include "modes/common/LevelFile.h"

namespace jigsaw {

// Whether a name from a package stays inside the level folder: relative, no "." or ".." part,
// no empty part, no backslash or colon.
bool IsSafeResourceName(std::string_view name);

// The package's level names by number. A name that would leave the level folder keeps its number
// but is refused (an error line), so it can never be read.
modes::LevelFile<std::string> ParsePackage(std::string_view text, const std::string& source);

// A level resource, checked whole: every piece has at least one polygon of at least three points
// with whole coordinates, and at least one piece is movable (a level of fixed pieces only could
// never be won: the win follows a drop, which follows a press on a movable piece). Nothing, with
// `error` naming the source and the fault, when the text is no such level.
std::optional<JigsawLevelModel> ParseLevel(std::string_view text, const std::string& source,
                                           std::string& error);

// The resource text of a level, as the generator writes it (one line).
std::string WriteLevel(const JigsawLevelModel& level);

}  // namespace jigsaw
