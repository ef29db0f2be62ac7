/*
 * Checks a level's polygons in exact 64-bit arithmetic and stops at the first fault, which it puts
 * into `why`. Each polygon is judged alone first, then added in scaled form to one list; the total
 * area and the cover of the single cells are judged on that list. The order matters: the cover
 * test relies on the grid and edge rules checked before it, because they keep its sample points
 * off the outlines.
 */
#include "modes/block/jigsaw/rules/JigsawProof.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "modes/block/jigsaw/rules/JigsawGeometry.h"

namespace jigsaw {

namespace {

using I = int64_t;

struct P {
    I x, y;
};

// Twice the signed area of the triangle a, b, c: positive when, with y up, c lies to the left of
// the line from a to b, and zero when the three are in line.
I Orient(P a, P b, P c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Twice the signed area.
I Area2(const std::vector<P>& poly) {
    I s = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const P a = poly[i], b = poly[(i + 1) % poly.size()];
        s += a.x * b.y - a.y * b.x;
    }
    return s;
}

// The winding number of a point off the outline.
int Winding(P p, const std::vector<P>& poly) {
    // Counts the edges that a ray from p towards larger x crosses, upward ones as +1 and downward
    // ones as -1. An edge's lower end belongs to it and its upper end does not, so a corner level
    // with p is not counted twice and level edges drop out.
    int w = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const P a = poly[i], b = poly[(i + 1) % poly.size()];
        if (a.y <= p.y) {
            if (b.y > p.y && Orient(a, b, p) > 0) ++w;
        } else if (b.y <= p.y && Orient(a, b, p) < 0) {
            --w;
        }
    }
    return w;
}

}  // namespace

ProofResult ProveLevel(const JigsawLevelModel& level) {
    ProofResult r;
    // kCells serves both axes in the cell loop below, so the board has to be as high as it is
    // wide.
    constexpr I kCell = 50, kCells = WIDTH / kCell;
    // Six times the level units: the quarters' centres are whole points.
    constexpr I kScale = 6;
    std::vector<std::vector<P>> polygons;
    for (size_t i = 0; i < level.blockData.size(); ++i) {
        const JigsawBlockModel& b = level.blockData[i];
        // Counted as the loop goes: after an early return the counts stop at the faulty piece.
        ++r.pieces;
        if (b.Movable()) ++r.movable;
        const std::string piece = "piece " + std::to_string(i);
        for (size_t k = 0; k < b.vertexArray.size(); ++k) {
            const auto& poly = b.vertexArray[k];
            const std::string where = piece + " polygon " + std::to_string(k);
            if (poly.size() < 3) {
                r.why = where + " has fewer than three points";
                return r;
            }
            std::vector<P> scaled;
            for (size_t n = 0; n < poly.size(); ++n) {
                const JigsawVector2 v = poly[n], w = poly[(n + 1) % poly.size()];
                if (v.x % kCell || v.y % kCell || v.x < 0 || v.y < 0 || v.x > WIDTH || v.y > HEIGHT) {
                    r.why = where + " has a point off the board's grid";
                    return r;
                }
                // An edge from (0, 0) to (100, 50) fails, 100 against 50. A repeated point gives 0
                // and 0 and passes.
                const I dx = std::llabs(I(w.x) - v.x), dy = std::llabs(I(w.y) - v.y);
                if (!(dx == 0 || dy == 0 || dx == dy)) {
                    r.why = where + " has an edge along no grid line or cell diagonal";
                    return r;
                }
                scaled.push_back({I(v.x) * kScale, I(v.y) * kScale});
            }
            const I area = Area2(scaled);
            if (area == 0) {
                r.why = where + " has no area";
                return r;
            }
            // The fan from the first point covers the polygon exactly when no triangle of it turns
            // the other way and their areas add up to the polygon's.
            I fan = 0;
            for (size_t n = 1; n + 1 < scaled.size(); ++n) {
                const I t = Orient(scaled[0], scaled[n], scaled[n + 1]);
                // Compared with the sign of the whole area, so either orientation is accepted; t
                // is 0 for a point in line with the first one, which is allowed.
                if ((t > 0 && area < 0) || (t < 0 && area > 0)) {
                    r.why = where + " is not visible from its first point";
                    return r;
                }
                fan += t;
            }
            if (fan != area) {
                r.why = where + " is not drawn whole by its fan";
                return r;
            }
            polygons.push_back(std::move(scaled));
        }
    }
    I total = 0;
    // Outlines may run either way round, hence the absolute value. Area2 is doubled and the scale
    // counts squared: one cell is 2 * 300 * 300 = 180000 here.
    for (const auto& poly : polygons) total += std::llabs(Area2(poly));
    if (total != I(2) * WIDTH * HEIGHT * kScale * kScale) {
        r.why = "the pieces' area is not the board's";
        return r;
    }
    // Each cell's four quarters (towards its bottom, right, top and left edge), by their centres.
    for (I cx = 0; cx < kCells; ++cx)
        for (I cy = 0; cy < kCells; ++cy) {
            const I x0 = cx * kCell * kScale, y0 = cy * kCell * kScale, s = kCell * kScale;
            const P c{x0 + s / 2, y0 + s / 2};
            const P corners[] = {{x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0, y0 + s}};
            for (int q = 0; q < 4; ++q) {
                const P a = corners[q], b = corners[(q + 1) % 4];
                // For the cell at (0, 0), s is 300 and c is (150, 150), so the first quarter's
                // centre is (150, 50): whole, and strictly inside the quarter, where no permitted
                // edge can pass.
                const P centre{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
                int covered = 0;
                // The right total area alone would let an overlap make up for a gap of the same
                // size; this count finds both.
                for (const auto& poly : polygons) covered += std::abs(Winding(centre, poly));
                if (covered != 1) {
                    r.why = "the cell at (" + std::to_string(cx * kCell) + ", " + std::to_string(cy * kCell) +
                            ") is " + (covered == 0 ? "covered by no piece" : "covered more than once");
                    return r;
                }
            }
        }
    if (r.movable == 0) {
        r.why = "no piece is movable";
        return r;
    }
    r.solvable = true;
    return r;
}

}  // namespace jigsaw
