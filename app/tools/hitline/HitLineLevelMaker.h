#pragma once
// The level maker: turns grids drawn as zeros (outside) and non-zeros (shape) into finished
// hit-line levels. It finds the outside from the top-left cell, gives the shape's cells their
// outline bits, makes enclosed holes boxes and picks the brush's start.
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "modes/line/hitline/rules/HitLineLevelModel.h"

namespace hitlinetools {

struct MakerInput {
    std::map<int, HitLineLevelModel> levels;  // by their order in the file, start -1
    std::vector<std::string> errors;          // the line of a fault that stopped the read
    std::string where;                        // its line in the file and why: "line N (level L): why"
};

// Reads a drawn grid file (or a finished level file): a header whose first two fields are the
// width and height, then the rows. A line that does not read, or a file that ends inside a
// level, stops the read with "数据错误：" + level + "关"; the levels before it stay.
MakerInput LoadLevelData(std::string_view text);

// The lowest cell of the leftmost column that holds shape cells (values above 0); -1 if none.
int GetStartIndex(const HitLineLevelModel& level);
// The cells reachable from (x, y) through cells of value 0, that cell included; by a queue,
// so a large grid cannot exhaust the stack.
std::vector<int> FindBorder(int x, int y, const HitLineLevelModel& level);
// The indices with a value above 0, ascending.
std::vector<int> GetPaints(const HitLineLevelModel& level);
// The outline bits of the shape cells that face the outside: index to bits.
std::map<int, int> CalBorderInfo(const std::vector<int>& outside, const std::vector<int>& paints,
                                 const HitLineLevelModel& level);

// One level converted: its start, its codes. Every non-zero becomes a paintable cell, a box
// (-1) of a finished file fed again too; enclosed empty cells become boxes.
HitLineLevelModel MakeLevel(const HitLineLevelModel& drawn);

// Every level converted, in order, as the text of a level file.
std::string MakeLevelText(const std::map<int, HitLineLevelModel>& levels);

// The command line: NAME [--from DIR] [--resources DIR], both folders by default the current
// one. Reads DIR/NAME.txt and writes <resources>/LevelData/HitLine/NAME.txt, replacing it only
// when the whole input reads (status 1 and nothing written otherwise).
int RunLevelMaker(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace hitlinetools
