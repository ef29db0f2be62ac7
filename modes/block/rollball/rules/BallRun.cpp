/*
 * Turns a finished track into timed motion. TilePoints lays two or three points through a tile,
 * BallLegs orders them along the track and gives them durations, and BallRun steps through those
 * legs one frame at a time, straight for two points and curved for three.
 */
#include "modes/block/rollball/rules/BallRun.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "modes/block/rollball/rules/TileCodes.h"

namespace rollball {

Vec2 QuadraticPoint(float t, Vec2 p0, Vec2 p1, Vec2 p2) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

Vec2 Rotate(Vec2 v, float degrees) {
    const double a = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
}

std::vector<Vec2> TilePoints(int code, Vec2 centre, Vec2 scale, float rotation, float tileWidth) {
    // The reach from the centre before scaling: a tileWidth of 103 gives 50, and a scale of 0.5
    // then puts the end 25 from the centre.
    const float r = (tileWidth - 3) / 2;
    const Vec2 up = Rotate({0, 1}, rotation), right = Rotate({1, 0}, rotation),
               left = Rotate({-1, 0}, rotation);
    if (IsTerminal(code)) return {centre, centre + left * (r * scale.x)};
    switch (code) {
        case 9:
        case 10:
        case 16:
        case 17:
            return {centre + up * (r * scale.y), centre - up * (r * scale.y)};
        case 11:
        case 12:
        case 13:
        case 14:
        case 18:
        case 19:
        case 20:
        case 21:
            return {centre + up * (r * scale.y), centre, centre + right * (r * scale.x)};
        default:
            return {centre, centre};
    }
}

// Cell numbers tell the side entered from: a larger previous cell lies right or below, a smaller
// one left or above, and a difference of exactly 1 means sideways. With width 4, code 12 on cell 5
// entered from 9 gives 6 < 9, so it is reversed; from 6 it is not.
bool RunsBackwards(int code, int cell, int previousCell) {
    const int p = cell, q = previousCell;
    switch (code) {
        case 12:
        case 19:
            return p + 1 < q;
        case 13:
        case 20:
            return q < p;
        case 14:
        case 21:
            return q < p - 1;
        default:
            return code >= 9 && code <= 21 && code != 15 && p < q;
    }
}

std::vector<BallLeg> BallLegs(const std::vector<std::vector<Vec2>>& points, const std::vector<int>& codes,
                              const std::vector<int>& cells) {
    // Inputs of unequal length are cut to the shortest, so no index below runs past its end.
    const size_t n = std::min({points.size(), codes.size(), cells.size()});
    std::vector<BallLeg> legs;
    legs.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        BallLeg leg{points[i], kBallMoveTime};
        bool backwards = false;
        if (i == 0) {
            leg.duration = kTerminalMoveTime;
        } else if (i + 1 == n) {
            leg.duration = kTerminalMoveTime;
            backwards = true;
        } else {
            backwards = RunsBackwards(codes[i], cells[i], cells[i - 1]);
        }
        if (backwards) std::reverse(leg.points.begin(), leg.points.end());
        legs.push_back(std::move(leg));
    }
    return legs;
}

Vec2 BallRun::Frame(float dt) {
    while (m_leg < m_legs.size()) {
        const BallLeg& leg = m_legs[m_leg];
        if (leg.points.empty()) {
            ++m_leg;
            m_t = 0;
            continue;
        }
        // The place is taken before the time grows, so a leg's first frame shows its first point.
        // With duration 0.2 and dt 0.15 the frames fall at 0 and 0.75 of the way; the next call
        // finds 0.3, moves on and starts the next leg at 0, dropping the surplus.
        if (m_t < leg.duration) {
            const float s = m_t / leg.duration;
            if (leg.points.size() >= 3)
                m_last = QuadraticPoint(s, leg.points.front(), leg.points[1], leg.points.back());
            else
                m_last = leg.points.front() + (leg.points.back() - leg.points.front()) * s;
            m_t += dt;
            m_elapsed += dt;
            return m_last;
        }
        m_last = leg.points.back();
        ++m_leg;
        m_t = 0;
    }
    return m_last;
}

}  // namespace rollball
