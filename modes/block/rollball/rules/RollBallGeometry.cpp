/*
 * Maps between cell numbers, board space and pointer movement. For derives pitch and scale once,
 * and CellCentre places cells from them, while Neighbour and SwipeDirection share the same four
 * directions, so a swipe leads directly to a target cell.
 */
#include "modes/block/rollball/rules/RollBallGeometry.h"

#include <cmath>

namespace rollball {

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

BoardGeometry BoardGeometry::For(int width, int height, float rectWidth, float rectHeight, float tileWidth,
                                 float tileHeight) {
    BoardGeometry g;
    g.width = width;
    g.height = height;
    g.rectWidth = rectWidth;
    g.rectHeight = rectHeight;
    // Returning here avoids dividing by zero and leaves pitch 0 and scale 1.
    if (width < 1 || height < 1) return g;
    g.wDis = rectWidth / static_cast<float>(width);
    g.hDis = rectHeight / static_cast<float>(height);
    if (tileWidth > 0) g.wScale = g.wDis / tileWidth;
    if (tileHeight > 0) g.hScale = g.hDis / tileHeight;
    return g;
}

Vec2 BoardGeometry::CellCentre(int cell) const {
    if (width < 1) return {};
    // On a 4 by 4 board of 400 by 400, cell 6 is column 2, row 1, so its centre is (250 - 200, 200
    // - 150) = (50, 50).
    const int column = cell % width, row = cell / width;
    return {(static_cast<float>(column) + 0.5f) * wDis - rectWidth / 2,
            rectHeight / 2 - (static_cast<float>(row) + 0.5f) * hDis};
}

int Neighbour(int cell, MoveDirection d, int width, int height) {
    if (width < 1 || height < 1 || cell < 0 || cell >= width * height) return -1;
    switch (d) {
        case MoveDirection::up:
            return cell >= width ? cell - width : -1;
        case MoveDirection::down:
            return cell < width * (height - 1) ? cell + width : -1;
        case MoveDirection::right:
            // The column test stops wrapping: with width 4, cell 3 has no right neighbour although
            // cell 4 exists.
            return cell % width < width - 1 ? cell + 1 : -1;
        case MoveDirection::left:
            return cell % width > 0 ? cell - 1 : -1;
    }
    return -1;
}

std::optional<MoveDirection> SwipeDirection(Vec2 from, Vec2 to, float threshold) {
    // Written as a negated comparison so that a NaN distance is no swipe either; a distance equal
    // to the threshold is too short.
    if (!(Distance(from, to) > threshold)) return std::nullopt;
    const float dx = to.x - from.x, dy = to.y - from.y;
    if (std::fabs(dy) > std::fabs(dx)) return dy > 0 ? MoveDirection::up : MoveDirection::down;
    return dx > 0 ? MoveDirection::right : MoveDirection::left;
}

}  // namespace rollball
