#pragma once
// The polygon operations of the jigsaw pieces: dropping points where an outline runs straight
// on, an outline's orientation, and moving its edges by a fixed distance (the collision outline
// of a piece is its outline moved 5 canvas units inward, so neighbours that share an edge do not
// touch).
#include <vector>

namespace jigsaw {

struct Vec2 {
    float x = 0;
    float y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

float Length(Vec2 v);
float Cross(Vec2 a, Vec2 b);

class JigsawScaler {
public:
    // The outline without its straight-through points: those whose corner lies strictly between
    // 179 and 181 degrees. Every point with a marked value goes. Needs at least two points.
    static std::vector<Vec2> CellLinePoint(const std::vector<Vec2>& vs);
    // True when the signed area is positive: counter-clockwise with y up. Below three points, false.
    static bool IsClockwise(const std::vector<Vec2>& vList);
    // Every edge moved by `dist` (negative: inward, for either orientation). The result is a
    // shared list, valid until the next call: copy it. Main thread only.
    static const std::vector<Vec2>& RunScale(const std::vector<Vec2>& vList, float dist);

    static void InitPList(const std::vector<Vec2>& vList);
    static void InitDPList();
    static void InitNDPList();
    static void ComputeLine(float dist);

private:
    static std::vector<Vec2> pList, dpList, ndpList, newList;
};

}  // namespace jigsaw
