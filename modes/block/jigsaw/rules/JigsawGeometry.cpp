/*
 * Turns level records into canvas shapes and answers the questions the board asks about them:
 * where a piece belongs, which grid point is nearest, whether a box fits and whether two outlines
 * share interior. BuildPieceMesh works in level units first and converts to canvas units late. The
 * overlap test goes from a cheap box check through edge crossings and corners to probe points, and
 * stops at the first proof of overlap.
 */
#include "modes/block/jigsaw/rules/JigsawGeometry.h"

#include <algorithm>
#include <cmath>

namespace jigsaw {

PieceMesh BuildPieceMesh(const JigsawBlockModel& block) {
    PieceMesh m;
    std::vector<std::vector<Vec2>> polygons;
    for (const auto& poly : block.vertexArray) {
        std::vector<Vec2> p;
        for (auto v : poly) p.push_back({static_cast<float>(v.x), static_cast<float>(v.y)});
        if (p.size() >= 2) p = JigsawScaler::CellLinePoint(p);
        polygons.push_back(std::move(p));
    }
    // Finds a corner by exact equality or appends it, so polygons of one piece that meet at a
    // corner share one vertex.
    auto indexOf = [&m](Vec2 v) {
        auto it = std::find(m.vertexs.begin(), m.vertexs.end(), v);
        if (it != m.vertexs.end()) return static_cast<int>(it - m.vertexs.begin());
        m.vertexs.push_back(v);
        return static_cast<int>(m.vertexs.size()) - 1;
    };
    for (const auto& poly : polygons)
        for (Vec2 v : poly) indexOf(v);
    // Must come before the vertices are moved and scaled below: the picture coordinates come from
    // level units, so (250, 100) gives (0.5, 0.2).
    for (Vec2 v : m.vertexs) m.uvs.push_back({v.x / WIDTH, v.y / HEIGHT});
    float minX = 999999, minY = 999999, maxX = -1, maxY = -1;
    for (Vec2 v : m.vertexs) {
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
    }
    if (m.vertexs.empty()) minX = minY = maxX = maxY = 0;
    m.min = {static_cast<int>(minX), static_cast<int>(minY)};
    m.size = {(maxX - minX) * kUnit, (maxY - minY) * kUnit};
    // A fan from the first corner: four corners give (0, 1, 2) and (0, 2, 3). This too must
    // precede the scaling, because indexOf looks up level-unit points and would append new
    // vertices instead of finding the old ones.
    for (const auto& poly : polygons)
        for (size_t k = 1; k + 1 < poly.size(); ++k)
            m.triangles.push_back({indexOf(poly[0]), indexOf(poly[k]), indexOf(poly[k + 1])});
    const Vec2 corner{minX, minY};
    for (Vec2& v : m.vertexs) v = (v - corner) * kUnit;
    for (const auto& poly : polygons) {
        if (poly.size() < 3) continue;
        std::vector<Vec2> outline;
        for (Vec2 v : poly) outline.push_back((v - corner) * kUnit);
        // Shrinking follows the conversion, so kShrink is in canvas units. Neighbours that share
        // an edge on the board thus have outlines with a gap between them, and lying side by side
        // is no overlap.
        m.outlines.push_back(JigsawScaler::RunScale(outline, -kShrink));
    }
    return m;
}

// Level coordinates count from the board's bottom-left corner, panel ones from its centre: min.x =
// 50 gives (50 - 250) * 1.672 = -334.4, which is -4 grid steps.
Vec2 PutPosition(const PieceMesh& mesh) {
    return {(static_cast<float>(mesh.min.x) - WIDTH / 2.f) * kUnit,
            (static_cast<float>(mesh.min.y) - HEIGHT / 2.f) * kUnit};
}

// A tip.x from 0 to 570 spans the tray's width, with 285 at its centre. The height counts from the
// tray's bottom edge, 1.2 canvas units per tip unit plus 15.
Vec2 DownPosition(JigsawVector2 tip, const TrayFrame& tray) {
    return tray.centre + Vec2{(static_cast<float>(tip.x) - 285.f) / 570.f * tray.width,
                              static_cast<float>(tip.y) * 1.2f - tray.height * 0.5f + 15.f};
}

double RoundHalfEven(double v) {
    const double r = std::round(v);  // halves away from zero
    // Only exact halves that were rounded to an odd number are stepped back towards zero: 2.5 goes
    // to 3 and then 2, -2.5 to -3 and then -2, while 3.5 stays at 4.
    if (std::fabs(v - std::trunc(v)) == 0.5 && std::fmod(r, 2.0) != 0) return r - std::copysign(1.0, v);
    return r;
}

// For x = 130, 130 / 83.6 is about 1.56, which rounds to 2 and gives 167.2.
Vec2 Snap(Vec2 p) {
    return {static_cast<float>(kGrid * RoundHalfEven(p.x / kGrid)),
            static_cast<float>(kGrid * RoundHalfEven(p.y / kGrid))};
}

bool Contains(const Box& board, const Box& rect) {
    const float e = kContainEpsilon;
    return board.xMax() + e >= rect.xMax() && board.x - e <= rect.x && board.yMax() + e >= rect.yMax() &&
           board.y - e <= rect.y;
}

namespace {

// Twice the signed area of the triangle: positive when c lies left of the line from a to b, 0 when
// the three are in line. Doubles keep the products of float coordinates from losing the sign.
double Orient(Vec2 a, Vec2 b, Vec2 c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

// True only when each segment's ends lie strictly on both sides of the other. Segments that touch
// at an end or run along one line give false and are left to the later tests.
bool ProperCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const double o1 = Orient(a, b, c), o2 = Orient(a, b, d), o3 = Orient(c, d, a), o4 = Orient(c, d, b);
    return ((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0));
}

bool OnSegment(Vec2 p, Vec2 a, Vec2 b) {
    // Orient is the distance from the line times the edge's length, so the tolerance grows with
    // the length too.
    if (std::fabs(Orient(a, b, p)) > 1e-6 * (1 + Length(b - a))) return false;
    return p.x >= std::min(a.x, b.x) - 1e-4f && p.x <= std::max(a.x, b.x) + 1e-4f &&
           p.y >= std::min(a.y, b.y) - 1e-4f && p.y <= std::max(a.y, b.y) + 1e-4f;
}

// Strictly inside: off the outline and with a winding number other than 0.
bool Inside(Vec2 p, const std::vector<Vec2>& poly) {
    const size_t n = poly.size();
    int winding = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % n];
        if (OnSegment(p, a, b)) return false;
        // An edge counts from its lower end up to, but not including, its upper end, so a corner
        // at p's height is not counted twice.
        if (a.y <= p.y) {
            if (b.y > p.y && Orient(a, b, p) > 0) ++winding;
        } else if (b.y <= p.y && Orient(a, b, p) < 0) {
            --winding;
        }
    }
    return winding != 0;
}

std::vector<Vec2> Moved(const std::vector<Vec2>& poly, Vec2 by) {
    std::vector<Vec2> out;
    out.reserve(poly.size());
    for (Vec2 p : poly) out.push_back(p + by);
    return out;
}

// Points strictly inside the polygon, near every part of it: its corners and edge middles moved
// a little inward, and its fan triangles' centres. Two outlines whose edges run along the same
// lines share interior only near such points.
std::vector<Vec2> Probes(const std::vector<Vec2>& poly) {
    std::vector<Vec2> out;
    const size_t n = poly.size();
    const float sign =
        JigsawScaler::IsClockwise(poly) ? 1.f : -1.f;  // inward is to the left when counter-clockwise
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % n];
        const Vec2 e = b - a;
        const float len = Length(e);
        // An edge of no length has no direction, and dividing by its length would fail.
        if (len == 0) continue;
        const Vec2 in = Vec2{-e.y, e.x} * (sign * 0.5f / len);
        out.push_back((a + b) * 0.5f + in);
        out.push_back(a + e * (0.5f / len) + in);
        out.push_back(b - e * (0.5f / len) + in);
    }
    for (size_t k = 1; k + 1 < n; ++k) out.push_back((poly[0] + poly[k] + poly[k + 1]) / 3.f);
    return out;
}

}  // namespace

bool OutlinesOverlap(const std::vector<Vec2>& a0, Vec2 atA, const std::vector<Vec2>& b0, Vec2 atB) {
    // Besides having no interior, an empty outline would break the bounds below, which read its
    // first point.
    if (a0.size() < 3 || b0.size() < 3) return false;
    const std::vector<Vec2> a = Moved(a0, atA), b = Moved(b0, atB);
    auto bounds = [](const std::vector<Vec2>& p) {
        Box r{p[0].x, p[0].y, 0, 0};
        float x1 = p[0].x, y1 = p[0].y;
        for (Vec2 v : p) {
            r.x = std::min(r.x, v.x);
            r.y = std::min(r.y, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
        r.width = x1 - r.x;
        r.height = y1 - r.y;
        return r;
    };
    const Box ba = bounds(a), bb = bounds(b);
    // Boxes that only touch share no interior, hence the equal signs.
    if (ba.xMax() <= bb.x || bb.xMax() <= ba.x || ba.yMax() <= bb.y || bb.yMax() <= ba.y) return false;
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            if (ProperCross(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()])) return true;
    for (Vec2 p : a)
        if (Inside(p, b)) return true;
    for (Vec2 p : b)
        if (Inside(p, a)) return true;
    // Two equal outlines on the same spot have no proper crossing, and their corners lie on each
    // other's edges, so only the probes find the overlap. Each probe is tested against its own
    // outline first, since near a sharp corner or in a concave shape it may fall outside.
    for (Vec2 p : Probes(a))
        if (Inside(p, a) && Inside(p, b)) return true;
    for (Vec2 p : Probes(b))
        if (Inside(p, b) && Inside(p, a)) return true;
    return false;
}

}  // namespace jigsaw
