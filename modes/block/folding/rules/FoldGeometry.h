#pragma once
// Where a fold lands: a colour group mirrored across its outer edge on the side of the swipe.
// Pure functions over a grid of colours, shared by the board, the dead-end test and the solver.
#include <optional>
#include <vector>

#include "modes/block/folding/rules/FlodingLevelModel.h"

namespace folding {

// Up is toward row 0.
enum class ENUM_FINGER_MOVE_DIR {
    EM_FINGER_MOVE_UP = 1,
    EM_FINGER_MOVE_DOWN = 2,
    EM_FINGER_MOVE_LEFT = 3,
    EM_FINGER_MOVE_RIGHT = 4,
};
using Dir = ENUM_FINGER_MOVE_DIR;
// Up, down, left, right: the order the dead-end test tries them in.
inline constexpr Dir kDirs[] = {Dir::EM_FINGER_MOVE_UP, Dir::EM_FINGER_MOVE_DOWN, Dir::EM_FINGER_MOVE_LEFT,
                                Dir::EM_FINGER_MOVE_RIGHT};

// Up and down swap, left and right swap.
Dir Opposite(Dir dir);
const char* DirName(Dir dir);

// The colours of a board, row by row from the top.
struct Grid {
    int rows = 0;
    int columns = 0;
    std::vector<Colour> cells;

    Colour At(int row, int column) const { return cells[static_cast<size_t>(row * columns + column)]; }
};

// Every cell of the colour, in row order (row 0 first, left to right).
std::vector<int> GroupOf(const Grid& grid, Colour colour);
// The mirror images of a non-empty group's cells, in the group's order; nullopt when one falls
// off the grid. Up: a = the smallest row, (r, c) goes to (2a - r - 1, c); down: a = the largest
// row, to (2a - r + 1, c); left and right likewise with columns.
std::optional<std::vector<int>> MirrorOf(const Grid& grid, const std::vector<int>& group, Dir dir);
// The cells a fold of the colour's group lands on, when the fold is legal: the group is not
// empty and every image is a grey cell of the grid. nullopt otherwise.
std::optional<std::vector<int>> FoldTargets(const Grid& grid, Colour colour, Dir dir);
// Whether some colour of the list has a legal fold in some direction.
bool AnyFoldPossible(const Grid& grid, const std::vector<Colour>& colours);
// No grey cell is left.
bool NoGrayLeft(const Grid& grid);

// The cell of a turn's copies the fold line is placed by: for up the first with the smallest row,
// for down the largest row, for left the smallest column, for right the largest column. -1 for
// no cells.
int TurnAnchor(const std::vector<int>& cells, int columns, Dir dir);

}  // namespace folding
