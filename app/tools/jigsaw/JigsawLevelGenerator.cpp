/*
 * Cuts the square board into puzzle pieces at random and writes the levels as JSON files, with one
 * package list per style. PlanFor turns a level's place in the whole sequence into piece, cut,
 * join and fixed counts, and GenerateLevel makes a cut that meets them, lays the pieces out in the
 * tray and proves the result. LevelKey turns each cut into text that is checked against the levels
 * made so far, and a repeat is made again. One random source is passed by reference through all
 * these steps, so for a given seed the order of the draws decides the output.
 */
#include "app/tools/jigsaw/JigsawLevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "app/tools/common/CommandLine.h"
#include "app/tools/common/LevelPacks.h"
#include "app/tools/common/ToolFiles.h"
#include "modes/block/jigsaw/rules/JigsawGeometry.h"
#include "modes/block/jigsaw/rules/JigsawLevelText.h"
#include "modes/block/jigsaw/rules/JigsawProof.h"

namespace jigsawtools {

using jigsaw::JigsawBlockModel;
using jigsaw::JigsawLevelModel;
using jigsaw::JigsawVector2;

namespace {

constexpr int kCell = 50;
constexpr int kCells = jigsaw::WIDTH / kCell;
constexpr int kTotalLevels = kStyles * kLevelsPerStyle;
constexpr int kMinPieces = 4;
constexpr int kMaxPieces = 30;

// x and y name the corner with the smaller coordinates; y grows upwards, so y is the bottom edge.
struct Rect {
    int x, y, w, h;  // cells
};

using Polygon = std::vector<JigsawVector2>;

Polygon RectPolygon(const Rect& r) {
    const int x0 = r.x * kCell, y0 = r.y * kCell, x1 = (r.x + r.w) * kCell, y1 = (r.y + r.h) * kCell;
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A rectangle cut along a 45-degree line from one of its corners: a right triangle of its
// shorter side and, unless it is square, the trapezoid left over. Counter-clockwise both.
std::vector<Polygon> CutCorner(const Rect& r, int variant) {
    const int x0 = r.x * kCell, y0 = r.y * kCell, x1 = (r.x + r.w) * kCell, y1 = (r.y + r.h) * kCell;
    // The triangle's legs equal the shorter side, which makes the cut run at 45 degrees. A
    // rectangle of 3 by 2 cells at the origin with variant 0 has s = 100 and gives the triangle
    // (0,0), (100,100), (0,100) and the trapezoid (0,0), (150,0), (150,100), (100,100).
    const int s = std::min(r.w, r.h) * kCell;
    std::vector<Polygon> out;
    if (r.w >= r.h) {
        if (variant % 2 == 0) {  // the triangle at the left end, its right angle top-left
            out.push_back({{x0, y0}, {x0 + s, y1}, {x0, y1}});
            // In a square the cut ends in the opposite corner, and the trapezoid's fourth point
            // would repeat its third, so the rest is written as a triangle.
            out.push_back(x0 + s == x1 ? Polygon{{x0, y0}, {x1, y0}, {x1, y1}}
                                       : Polygon{{x0, y0}, {x1, y0}, {x1, y1}, {x0 + s, y1}});
        } else {  // at the right end, its right angle bottom-right
            out.push_back({{x1 - s, y0}, {x1, y0}, {x1, y1}});
            out.push_back(x1 - s == x0 ? Polygon{{x0, y0}, {x1, y1}, {x0, y1}}
                                       : Polygon{{x0, y0}, {x1 - s, y0}, {x1, y1}, {x0, y1}});
        }
    } else {
        // The width is strictly smaller here, so s never reaches the height and no square case is
        // needed.
        if (variant % 2 == 0) {  // at the bottom, its right angle bottom-right
            out.push_back({{x0, y0}, {x1, y0}, {x1, y0 + s}});
            out.push_back({{x0, y0}, {x1, y0 + s}, {x1, y1}, {x0, y1}});
        } else {  // at the top, its right angle top-left
            out.push_back({{x0, y1 - s}, {x1, y1}, {x0, y1}});
            out.push_back({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1 - s}});
        }
    }
    return out;
}

// Whether two polygons share a stretch of edge.
bool ShareEdge(const Polygon& a, const Polygon& b) {
    auto orient = [](JigsawVector2 p, JigsawVector2 q, JigsawVector2 r) {
        return int64_t(q.x - p.x) * (r.y - p.y) - int64_t(q.y - p.y) * (r.x - p.x);
    };
    for (size_t i = 0; i < a.size(); ++i) {
        const JigsawVector2 p = a[i], q = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j) {
            const JigsawVector2 r = b[j], s = b[(j + 1) % b.size()];
            if (orient(p, q, r) != 0 || orient(p, q, s) != 0) continue;
            // Along the edge p-q: the overlap of the two stretches.
            const int64_t dx = q.x - p.x, dy = q.y - p.y;
            // Position along p-q, scaled so that p is 0 and q is len without a division. For p-q
            // from (0,0) to (100,0) and r-s from (150,0) to (50,0) it gives 15000 and 5000,
            // clipped to 5000..10000: an overlap.
            auto t = [&](JigsawVector2 v) { return int64_t(v.x - p.x) * dx + int64_t(v.y - p.y) * dy; };
            const int64_t len = dx * dx + dy * dy;
            const int64_t lo = std::max<int64_t>(0, std::min(t(r), t(s))),
                          hi = std::min(len, std::max(t(r), t(s)));
            // Strictly greater, because edges that touch in one point give hi == lo; counting them
            // would let a joined piece hang together by a corner.
            if (hi > lo) return true;
        }
    }
    return false;
}

int Pick(engine::Random& random, int n) {
    return random.Range(0, n);
}

// The tray rows: pieces side by side from the top-left, the tallest first. Each piece gets its own
// size there: none longer than a common limit, the largest limit that lets them all fit, so small
// pieces are not shrunk with the large ones.
void LayOutTray(JigsawLevelModel& level, engine::Random& random) {
    // Pieces that are not movable never enter the order and keep the scaleNum and tipPos they came
    // with.
    std::vector<size_t> order;
    for (size_t i = 0; i < level.blockData.size(); ++i)
        if (level.blockData[i].Movable()) order.push_back(i);
    for (size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<size_t>(Pick(random, static_cast<int>(i)))]);
    std::vector<jigsaw::Vec2> sizes(level.blockData.size());
    for (size_t i : order) sizes[i] = jigsaw::BuildPieceMesh(level.blockData[i]).size;
    constexpr float kGap = 14, kMargin = 15;
    // Limits go from large to small and the first that fits returns, so it is the largest of those
    // tried.
    for (float limit = 320; limit >= 40; limit -= 8) {
        std::vector<double> scale(level.blockData.size(), 1);
        for (size_t i : order) {
            const double k = std::min(0.7, double(limit) / std::max(sizes[i].x, sizes[i].y));
            // A scaleNum of 1 stands for 0.7 of the mesh size. Rounding down keeps a piece within
            // the limit: a longest side of 250 under a limit of 120 gives k = 0.48 and 0.48 / 0.7
            // * 20 = 13.7, so the scale is 0.65 and the piece about 114 long.
            scale[i] = std::max(0.05, std::floor(k / 0.7 * 20) / 20);  // in twentieths
        }
        // Sorted again for each limit because the scales change. The sort is stable, so pieces of
        // equal height keep their shuffled order.
        std::vector<size_t> rows = order;
        std::stable_sort(rows.begin(), rows.end(),
                         [&](size_t a, size_t b) { return sizes[a].y * scale[a] > sizes[b].y * scale[b]; });
        float x = -kTrayWidth / 2 + kGap, top = kTrayHeight / 2 - kGap, rowHeight = 0;
        bool fits = true;
        std::vector<jigsaw::Vec2> corners(level.blockData.size());
        for (size_t i : rows) {
            const float k = static_cast<float>(0.7 * scale[i]);
            const float w = sizes[i].x * k, h = sizes[i].y * k;
            if (x + w > kTrayWidth / 2 - kGap) {
                x = -kTrayWidth / 2 + kGap;
                top -= rowHeight + kGap;
                rowHeight = 0;
            }
            rowHeight = std::max(rowHeight, h);
            // This bound also keeps a placed piece's tipPos.y from going below 0: the lowest
            // corner allowed, -160, maps to (-160 + 175 - 15) / 1.2 = 0.
            if (top - h < -kTrayHeight / 2 + kMargin) {
                fits = false;
                break;
            }
            corners[i] = {x, top - h};
            x += w + kGap;
        }
        if (!fits && limit > 40) continue;
        // A piece 100 high at the start of the first row has its lower left corner at (-506, 61),
        // which becomes tipPos (8, 184).
        for (size_t i : order) {
            JigsawBlockModel& b = level.blockData[i];
            b.scaleNum = scale[i];
            // The tray's own units: x from 0 to 570 across it, y up from its bottom edge.
            b.tipPos = {static_cast<int>(std::lround(corners[i].x / kTrayWidth * 570 + 285)),
                        static_cast<int>(std::floor((corners[i].y + kTrayHeight / 2 - kMargin) / 1.2f))};
        }
        return;
    }
}

}  // namespace

// Levels are numbered through all styles and the piece count grows evenly with that number, from 4
// at n = 0 to 30 at n = 419, rounded down. The shares are percentages of it. Style 9, index 0 is n
// = 270: 4 + 7020 / 419 = 20 pieces, with 16 triangles and 4 joins, and the cap (20 + 4) / 2
// brings the triangles down to 12.
LevelPlan PlanFor(int style, int index) {
    const int n = style * kLevelsPerStyle + index;
    LevelPlan plan;
    plan.pieces = kMinPieces + (n * (kMaxPieces - kMinPieces)) / (kTotalLevels - 1);
    if (style == 0 && index == 0) return plan;  // the lesson: four plain pieces
    // Each style has its own look: how many parts are cut along diagonals and joined.
    static constexpr int kTriangleShare[kStyles] = {0, 30, 50, 20, 60, 40, 70, 30, 50, 80, 40, 60, 90, 50};
    static constexpr int kJoinShare[kStyles] = {0, 0, 20, 30, 10, 40, 20, 50, 30, 20, 60, 30, 20, 40};
    plan.triangles = plan.pieces * kTriangleShare[style] / 100;
    plan.joined = plan.pieces * kJoinShare[style] / 100;
    // A rectangle is cut along a diagonal once at most.
    plan.triangles = std::min(plan.triangles, (plan.pieces + plan.joined) / 2);
    plan.fixed = style >= 7 ? 1 + (style >= 11) : 0;
    return plan;
}

// The counts are worked out backwards: joins use up parts and each triangle cut supplies one more,
// so 20 pieces with 4 joins and 12 triangles need 24 parts from 12 rectangles. An attempt that
// misses a count is dropped whole, and the next goes on with the same random stream. Throws when
// the attempts run out or the proof fails.
JigsawLevelModel GenerateLevel(const LevelPlan& plan, engine::Random& random) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // Parts: the pieces and the extra parts joined into them; the triangle cuts add parts.
        const int parts = plan.pieces + plan.joined;
        const int rects = std::max(1, parts - plan.triangles);
        std::vector<Rect> cut{{0, 0, kCells, kCells}};
        while (static_cast<int>(cut.size()) < rects) {
            // One of the largest parts that can still be split.
            std::vector<size_t> largest;
            int best = 0;
            for (size_t i = 0; i < cut.size(); ++i) {
                const int a = cut[i].w * cut[i].h;
                if (a < 2) continue;
                // Areas within one cell of best count as equally large, to leave the draw a
                // choice: 24, 25 and 23 are all candidates, while a 30 clears the list and stands
                // alone.
                if (a > best + 1) {
                    best = a;
                    largest.clear();
                }
                if (a + 1 >= best) largest.push_back(i);
            }
            if (largest.empty()) break;
            const Rect r = cut[largest[static_cast<size_t>(Pick(random, static_cast<int>(largest.size())))]];
            std::erase_if(cut, [&](const Rect& c) { return c.x == r.x && c.y == r.y; });
            const bool alongX = r.w > r.h || (r.w == r.h && Pick(random, 2) == 0);
            const int side = alongX ? r.w : r.h;
            // Longer sides are cut away from their ends: a side of 10 gives 2 + 0..5, so 2 to 7.
            // The side is at least 2, since parts of a single cell were skipped above.
            const int at =
                side <= 3 ? 1 + Pick(random, side - 1) : side / 4 + Pick(random, side - 2 * (side / 4));
            const int k = std::clamp(at, 1, side - 1);
            if (alongX) {
                cut.push_back({r.x, r.y, k, r.h});
                cut.push_back({r.x + k, r.y, r.w - k, r.h});
            } else {
                cut.push_back({r.x, r.y, r.w, k});
                cut.push_back({r.x, r.y + k, r.w, r.h - k});
            }
        }
        std::vector<Polygon> polygons;
        std::vector<size_t> order(cut.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        for (size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[static_cast<size_t>(Pick(random, static_cast<int>(i)))]);
        int triangles = 0;
        for (size_t i : order) {
            if (triangles < plan.triangles) {
                for (auto& p : CutCorner(cut[i], Pick(random, 2))) polygons.push_back(std::move(p));
                ++triangles;
            } else {
                polygons.push_back(RectPolygon(cut[i]));
            }
        }
        if (static_cast<int>(polygons.size()) != parts) continue;
        // Pieces: one polygon each, then the joins, each a piece taking in a neighbour.
        std::vector<std::vector<Polygon>> pieces;
        for (auto& p : polygons) pieces.push_back({std::move(p)});
        bool joinedAll = true;
        for (int j = 0; j < plan.joined; ++j) {
            // Pairs are taken among pieces that are still one polygon, so no piece ends with more
            // than two. The list is rebuilt for each join because the erase shifts the indices.
            std::vector<std::pair<size_t, size_t>> pairs;
            for (size_t a = 0; a < pieces.size(); ++a)
                for (size_t b = a + 1; b < pieces.size(); ++b)
                    if (pieces[a].size() == 1 && pieces[b].size() == 1 &&
                        ShareEdge(pieces[a][0], pieces[b][0]))
                        pairs.emplace_back(a, b);
            if (pairs.empty()) {
                joinedAll = false;
                break;
            }
            const auto [a, b] = pairs[static_cast<size_t>(Pick(random, static_cast<int>(pairs.size())))];
            pieces[a].push_back(std::move(pieces[b][0]));
            // a is less than b, so erasing b leaves a's index valid.
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(b));
        }
        if (!joinedAll || static_cast<int>(pieces.size()) != plan.pieces) continue;
        // Turned or mirrored: one of the square's eight symmetries.
        const int sym = Pick(random, 8);
        // The bits apply in this order. With sym = 5, (x, y) goes to (500 - x, y) and then to (y,
        // 500 - x), a quarter turn.
        auto map = [sym](JigsawVector2 v) {
            const int W = jigsaw::WIDTH;
            JigsawVector2 r = v;
            if (sym & 1) r = {W - r.x, r.y};
            if (sym & 2) r = {r.x, W - r.y};
            if (sym & 4) r = {r.y, r.x};
            return r;
        };
        // Each set bit is a reflection, so an odd number of them turns the winding round; the
        // points are then reversed to stay counter-clockwise.
        const bool flips = ((sym & 1) != 0) ^ ((sym & 2) != 0) ^ ((sym & 4) != 0);
        JigsawLevelModel level;
        for (auto& piece : pieces) {
            JigsawBlockModel b;
            b.colorId = 1;
            for (auto& poly : piece) {
                for (auto& v : poly) v = map(v);
                if (flips) std::reverse(poly.begin(), poly.end());
                b.vertexArray.push_back(poly);
            }
            level.blockData.push_back(std::move(b));
        }
        // Piece order: shuffled, so ids say nothing of the places; colours in turn.
        for (size_t i = level.blockData.size(); i > 1; --i)
            std::swap(level.blockData[i - 1],
                      level.blockData[static_cast<size_t>(Pick(random, static_cast<int>(i)))]);
        for (size_t i = 0; i < level.blockData.size(); ++i)
            level.blockData[i].colorId = static_cast<int>(i) + 1;
        // Id 0 marks a fixed piece. Taking them from the end keeps the other ids running from 1
        // without a gap, and the bound leaves at least one piece movable. This must come before
        // LayOutTray, which asks Movable().
        for (int f = 0; f < plan.fixed && f < static_cast<int>(level.blockData.size()) - 1; ++f)
            level.blockData[level.blockData.size() - 1 - static_cast<size_t>(f)].colorId = 0;
        LayOutTray(level, random);
        const jigsaw::ProofResult proof = jigsaw::ProveLevel(level);
        if (!proof.solvable) throw std::logic_error("a generated level is not solvable: " + proof.why);
        return level;
    }
    throw std::runtime_error("no cut of " + std::to_string(plan.pieces) + " pieces found");
}

// Sorting points, polygons and pieces makes the text independent of the shuffle and of where a
// polygon starts. Colours, scales and tray places are left out, so levels that differ in these
// alone count as the same. A turned cut has other coordinates and, unless it is symmetric, another
// key.
std::string LevelKey(const JigsawLevelModel& level) {
    std::vector<std::string> pieces;
    for (const auto& b : level.blockData) {
        std::vector<std::string> polys;
        for (const auto& poly : b.vertexArray) {
            std::vector<std::pair<int, int>> pts;
            for (auto v : poly) pts.emplace_back(v.x, v.y);
            std::sort(pts.begin(), pts.end());
            std::string s;
            for (auto [x, y] : pts) s += std::to_string(x) + "," + std::to_string(y) + ";";
            polys.push_back(s);
        }
        std::sort(polys.begin(), polys.end());
        std::string s;
        for (const auto& p : polys) s += p + "|";
        pieces.push_back(s);
    }
    std::sort(pieces.begin(), pieces.end());
    std::string key;
    for (const auto& p : pieces) key += p + "/";
    return key;
}

// ResourceName(3, 7) gives jigsaw_3/level_007. The name serves both as a line of the package and,
// with .json added, as the path under the output folder.
std::string ResourceName(int style, int level) {
    char name[32];
    std::snprintf(name, sizeof name, "jigsaw_%d/level_%03d", style, level);
    return name;
}

int RunLevelGenerator(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    tools::CommandLine cl("jigsaw_generate",
                          "Writes the shipped jigsaw levels: one package per style and its levels.");
    std::string folder;
    uint32_t seed = kSeed;
    cl.Add("--out", folder, "the folder to write to (the assets' LevelData/Jigsaw for the shipped ones)")
        .Required();
    cl.Add("--seed", seed, "the seed of the cuts");
    if (auto status = cl.Parse(argc, argv, out, err)) return *status;
    try {
        // Shared by all styles, so no cut is written twice in one run.
        std::set<std::string> seen;
        for (int s = 0; s < kStyles; ++s) {
            // Each style draws from its own stream, 733000 to 733013 for the default seed, so a
            // longer or shorter run of draws in one style does not shift the next.
            engine::Random random(seed * 1000u + static_cast<uint32_t>(s));
            std::string package;
            out << "jigsaw_" << (s + 1) << ":";
            for (int i = 0; i < kLevelsPerStyle; ++i) {
                const LevelPlan plan = PlanFor(s, i);
                JigsawLevelModel level;
                for (int tries = 0;; ++tries) {
                    level = GenerateLevel(plan, random);
                    if (seen.insert(LevelKey(level)).second) break;
                    if (tries > 200)
                        throw std::runtime_error("no new level of " + std::to_string(plan.pieces) +
                                                 " pieces");
                }
                const std::string name = ResourceName(s + 1, i + 1);
                std::string error;
                const auto path = std::filesystem::path(folder) / (name + ".json");
                std::filesystem::create_directories(path.parent_path());
                if (!tools::ReplaceFile(path, jigsaw::WriteLevel(level) + "\n", error)) {
                    err << "jigsaw_generate: " << error << "\n";
                    return 1;
                }
                package += name + "\n";
                out << " " << plan.pieces;
            }
            out << "\n";
            std::string error;
            // Written after the style's levels, so the package lists resources that are already on
            // disk.
            if (!tools::WritePack(folder, tools::PackName("jigsaw", s + 1), package, error)) {
                err << "jigsaw_generate: " << error << "\n";
                return 1;
            }
        }
    } catch (const std::exception& e) {
        err << "jigsaw_generate: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace jigsawtools
