#pragma once
// The board's layout as plain numbers: which bricks are kept, how the play area is scaled and
// placed to fit, and which border pieces a cell shows.
#include <vector>

#include "modes/block/folding/rules/FlodingLevelModel.h"

namespace folding {

// The bricks removed from view: a brick stays only with a cell that is no brick above and below
// it in its column and to its left and right in its row. Cell indices, in row order.
std::vector<int> OutsideBricks(const FlodingLevelModel& level);

// The play area's scale and anchored position for a grid of `rows` x `columns` cells `pitch`
// apart in a space of `width` x `height`: the scale starts at width / 1080 and shrinks by the
// side that is too small (the tighter one when both are); the position centres the grid, whose
// cell (r, c) stands at (c * pitch, -r * pitch).
struct PlayAreaFit {
    float scale = 1;
    float x = 0;
    float y = 0;
};
PlayAreaFit FitPlayArea(float width, float height, int rows, int columns, int pitch);

// The border pieces of a cell: a side is shown when the neighbouring slot holds no cell (off the
// grid or empty), a corner when both its sides are.
enum BorderPiece : unsigned {
    kBorderUp = 1,
    kBorderDown = 2,
    kBorderLeft = 4,
    kBorderRight = 8,
    kBorderLeftTop = 16,
    kBorderLeftDown = 32,
    kBorderRightDown = 64,
    kBorderRightTop = 128,
};
// `present[r * columns + c]`: the slot holds a cell.
unsigned BorderPieces(const std::vector<bool>& present, int rows, int columns, int row, int column);

}  // namespace folding
