#pragma once
// The ball's run along a completed track: the points it follows through each tile, the direction
// and time of each tile's leg, and the run itself, advanced once a frame.
#include <cstddef>
#include <vector>

#include "modes/block/rollball/rules/RollBallGeometry.h"

namespace rollball {

inline constexpr float kBallMoveTime = 0.2f;      // through a track tile
inline constexpr float kTerminalMoveTime = 0.1f;  // through a terminal, half a tile

// (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2: a curve from p0 to p2 drawn towards p1.
Vec2 QuadraticPoint(float t, Vec2 p0, Vec2 p1, Vec2 p2);

// `v` turned counter-clockwise by `degrees`.
Vec2 Rotate(Vec2 v, float degrees);

// The points a tile's track runs through, in its parent's space: `centre` its place, `scale` its
// scale, `rotation` the turn of its track picture and `tileWidth` the template's width. A terminal
// runs from the centre to its opening; a straight piece from the end its unturned picture has at the
// top to the other; a bend from that end through the centre to the end at its unturned right.
// Tiles without a track give the centre twice.
std::vector<Vec2> TilePoints(int code, Vec2 centre, Vec2 scale, float rotation, float tileWidth);

// Whether the ball runs through the middle tile `code` on `cell` from its last point to its first,
// coming from `previousCell`: so it enters every tile by the end that faces the tile before.
bool RunsBackwards(int code, int cell, int previousCell);

struct BallLeg {
    std::vector<Vec2> points;  // in the order the ball passes them
    float duration = 0;
    bool operator==(const BallLeg&) const = default;
};

// The legs of a run through the tiles of a track, start terminal first: each tile's points (as
// TilePoints gives them), code and cell. The start terminal runs forwards and the terminal reached
// backwards, in kTerminalMoveTime each; the tiles between in kBallMoveTime.
std::vector<BallLeg> BallLegs(const std::vector<std::vector<Vec2>>& points, const std::vector<int>& codes,
                              const std::vector<int>& cells);

class BallRun {
public:
    explicit BallRun(std::vector<BallLeg> legs) : m_legs(std::move(legs)) {}

    // One frame: the ball's place, then the leg's time grows by `dt`. A leg whose time is up puts
    // the ball on its last point and the next leg begins in the same frame; after the last leg the
    // run is finished and the ball rests on the last point.
    Vec2 Frame(float dt);
    bool Finished() const { return m_leg >= m_legs.size(); }
    // The time the frames so far gave the run.
    float Elapsed() const { return m_elapsed; }
    const std::vector<BallLeg>& Legs() const { return m_legs; }

private:
    std::vector<BallLeg> m_legs;
    size_t m_leg = 0;
    float m_t = 0;
    float m_elapsed = 0;
    Vec2 m_last;
};

}  // namespace rollball
