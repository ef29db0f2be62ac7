#pragma once
// Where the cells of a roll-ball board lie: the board rectangle is divided among the columns and
// rows, row 0 at the top, in the rectangle's own space (its centre the origin, y up). Tiles are the
// template scaled to their cell. Also the neighbours of a cell and the swipe a pointer made.
#include <optional>

#include "modes/block/rollball/rules/TileCodes.h"

namespace rollball {

struct Vec2 {
    float x = 0;
    float y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    bool operator==(const Vec2&) const = default;
};

float Distance(Vec2 a, Vec2 b);

// The swipe threshold before a level has laid out its cells.
inline constexpr float kFirstDetectionDistance = 50;

struct BoardGeometry {
    int width = 0;   // columns
    int height = 0;  // rows
    float rectWidth = 0;
    float rectHeight = 0;
    float wDis = 0;  // cell pitch
    float hDis = 0;
    float wScale = 1;  // tile scale: the template to its cell
    float hScale = 1;

    // A template of no size keeps the scale 1.
    static BoardGeometry For(int width, int height, float rectWidth, float rectHeight, float tileWidth,
                             float tileHeight);
    Vec2 CellCentre(int cell) const;
    // A swipe must go further than half a cell pitch.
    float DetectionDistance() const { return wDis * 0.5f; }
};

// The cell next to `cell` in direction `d`, or -1 off the board.
int Neighbour(int cell, MoveDirection d, int width, int height);

// The direction of a pointer that went from `from` to `to` (y up), once it went further than
// `threshold`: vertical when it went further up or down than sideways, a tie counting as sideways.
std::optional<MoveDirection> SwipeDirection(Vec2 from, Vec2 to, float threshold);

}  // namespace rollball
