/*
 * Builds hexagon-fill boards by trial and rejection, then writes them as one text pack per style.
 * RunLevelGenerator gives each style its own random stream and hands GenerateStyle a shared set of
 * used lines. GenerateStyle turns a level's place over all styles into a target, calls TryLevel
 * until a new board comes out, and has the solver confirm it before it is counted, recorded and
 * sorted. TryLevel works in order: trim a patch, place obstacles, seed and grow pieces, renumber
 * them, mark a decoy and check the tray. A step that gets stuck gives up the whole board with an
 * empty model instead of backtracking.
 */
#include "app/tools/hexfill/HexFillLevelGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "app/tools/common/CommandLine.h"
#include "app/tools/common/LevelPacks.h"
#include "modes/block/hexfill/rules/SixFillLevelText.h"
#include "modes/block/hexfill/rules/SixFillSolver.h"
#include "modes/block/hexfill/rules/SixPieces.h"
#include "modes/block/hexfill/rules/SixTrayLayout.h"

namespace hexfilltools {

using hexfill::Cell;
using hexfill::SixFillLevelModel;

namespace {

// Three columns by two rows hold six cells, so this cap agrees with the bounding box that growth
// enforces.
constexpr int kMaxPieceCells = 6;

// The six neighbours on a grid whose odd columns sit half a row lower.
std::array<Cell, 6> Neighbours(Cell c) {
    // In even column 2, cell (2,3) has side neighbours in rows 2 and 3; in odd column 3, cell
    // (3,3) has them in rows 3 and 4. Results may lie off the grid, so callers filter them through
    // OnGrid or by membership in a set of cells.
    auto [w, h] = c;
    const int up = (w & 1) ? 0 : -1;  // the row of the upper side neighbour
    return {Cell{w, h - 1},          Cell{w, h + 1},      Cell{w - 1, h + up},
            Cell{w - 1, h + up + 1}, Cell{w + 1, h + up}, Cell{w + 1, h + up + 1}};
}

// Must be asked before a neighbour indexes the grid: the indices are cast to size_t, so a negative
// one would become huge.
bool OnGrid(Cell c) {
    return c.first >= 0 && c.first < kGridColumns && c.second >= 0 && c.second < kGridRows;
}

using Grid =
    std::array<std::array<int, kGridRows>, kGridColumns>;  // -2 off the patch, -1 free, 0 obstacle, id

// Flood fill from the first cell. Erasing from `left` both tests membership and marks a cell as
// visited, so a cell is queued at most once; whatever remains in `left` was out of reach. An empty
// list counts as connected.
bool Connected(const std::vector<Cell>& cells) {
    if (cells.empty()) return true;
    std::set<Cell> left(cells.begin(), cells.end());
    std::vector<Cell> todo{cells.front()};
    left.erase(cells.front());
    while (!todo.empty()) {
        Cell c = todo.back();
        todo.pop_back();
        for (Cell n : Neighbours(c))
            if (left.erase(n)) todo.push_back(n);
    }
    return left.empty();
}

// The list must not be empty. Range leaves out its upper bound, so the size itself is never drawn.
// The result refers into the list and lasts only while the list is unchanged.
template <class T>
const T& Pick(const std::vector<T>& v, engine::Random& random) {
    return v[static_cast<size_t>(random.Range(0, static_cast<int>(v.size())))];
}

}  // namespace

// `u` runs from 0 at the first level to 1 at the last, taking cells from 6 to 46 and pieces from 2
// to 12. Index 377 of 750 gives u = 0.503: 26 cells, 7 pieces, a decoy as 377 % 4 is 1, and one
// obstacle from 2 * 2.007 / 4 = 1.003 cut to 1.
LevelTarget TargetOf(int index, int total) {
    const double u = total > 1 ? static_cast<double>(index) / (total - 1) : 0;
    LevelTarget t;
    t.cells = 6 + static_cast<int>(std::lround(u * 40));
    t.decoy = index >= 40 && index % 4 == 1;
    // A decoy takes a tray place of its own, so such a level stops at one real piece fewer than
    // the maximum.
    t.pieces =
        std::clamp(2 + static_cast<int>(std::lround(u * 10)), 2, t.decoy ? kMaxPieces - 1 : kMaxPieces);
    // The remainder by 5 varies the count between neighbouring levels: none when it is 0, and up
    // to 3 when it is 4 at the very end.
    t.obstacles = index < 60 ? 0 : static_cast<int>(((index % 5) * (1 + u * 2)) / 4);
    return t;
}

SixFillLevelModel TutorialLevel() {
    SixFillLevelModel m;
    // The model is indexed by column, then row; -1 is a place outside the board.
    m.sixs.assign(kGridColumns, std::vector<int32_t>(kGridRows, -1));
    m.sixs[3][2] = m.sixs[3][3] = m.sixs[4][2] = 1;
    m.sixs[4][3] = m.sixs[5][2] = m.sixs[5][3] = 2;
    return m;
}

// Obstacles are part of the patch, so its size is the cells to fill plus the obstacles. The random
// draws happen in a fixed sequence, so adding or reordering one changes all boards generated after
// it from the same seed.
SixFillLevelModel TryLevel(const LevelTarget& target, engine::Random& random) {
    const int n = target.cells + target.obstacles;
    // The width aims at a patch about one and a half times as wide as high, but never so narrow
    // that six rows could not hold n cells. For n = 27 it is max(5, 6) = 6 columns, and the height
    // is 5 or 6 rows, leaving 30 or 36 cells to trim.
    int cw = std::max((n + kGridRows - 1) / kGridRows, static_cast<int>(std::lround(std::sqrt(n * 1.5))));
    cw = std::clamp(cw, 2, kGridColumns);
    int rh = std::clamp((n + cw - 1) / cw + random.Range(0, 2), 2, kGridRows);
    if (cw * rh < n) return {};
    // Centres the rectangle on the grid; an odd remainder leaves the spare column or row on the
    // far side.
    const int c0 = (kGridColumns - cw) / 2, r0 = (kGridRows - rh) / 2;
    std::vector<Cell> patch;
    for (int w = c0; w < c0 + cw; ++w)
        for (int h = r0; h < r0 + rh; ++h) patch.emplace_back(w, h);
    // Trim the edge at random until the patch has its size, keeping it in one piece.
    while (static_cast<int>(patch.size()) > n) {
        std::vector<size_t> edge;
        std::set<Cell> in(patch.begin(), patch.end());
        for (size_t i = 0; i < patch.size(); ++i) {
            int inside = 0;
            for (Cell nb : Neighbours(patch[i])) inside += in.count(nb) ? 1 : 0;
            // A cell with five or six neighbours inside is left alone, so trimming eats from the
            // outline and opens no holes inside. The list can't be empty: cells in the leftmost
            // column lack both left neighbours and so have four at most.
            if (inside <= 4) edge.push_back(i);
        }
        bool removed = false;
        for (int tries = 0; tries < 12 && !removed; ++tries) {
            size_t i = Pick(edge, random);
            std::vector<Cell> rest = patch;
            rest.erase(rest.begin() + static_cast<long>(i));
            if (Connected(rest)) {
                patch = std::move(rest);
                removed = true;
            }
        }
        // Twelve picks that would each split the patch end this try.
        if (!removed) return {};
    }
    Grid grid;
    for (auto& col : grid) col.fill(-2);
    for (Cell c : patch) grid[static_cast<size_t>(c.first)][static_cast<size_t>(c.second)] = -1;
    // `fill` is the patch without its obstacles. It has to stay in one piece too, so an obstacle
    // that would cut it in two rejects the board.
    std::vector<Cell> fill = patch;
    for (int k = 0; k < target.obstacles; ++k) {
        size_t i = static_cast<size_t>(random.Range(0, static_cast<int>(fill.size())));
        std::vector<Cell> rest = fill;
        rest.erase(rest.begin() + static_cast<long>(i));
        if (!Connected(rest)) return {};
        grid[static_cast<size_t>(fill[i].first)][static_cast<size_t>(fill[i].second)] = 0;
        fill = std::move(rest);
    }

    // Seeds far apart, then growth in turns; a piece keeps within three columns and two rows.
    struct Piece {
        // The first cell is the seed, which later seeds measure their distance from. The bounds
        // below must follow each added cell, as growth tests the box against them.
        std::vector<Cell> cells;
        int minW, maxW, minH, maxH;
    };
    std::vector<Piece> pieces;
    auto cellAt = [&](Cell c) -> int& {
        return grid[static_cast<size_t>(c.first)][static_cast<size_t>(c.second)];
    };
    std::vector<Cell> free = fill;
    for (int p = 0; p < target.pieces; ++p) {
        Cell seed;
        if (p == 0) {
            seed = Pick(free, random);
        } else {
            // Of eight random free cells, the one whose nearest earlier seed is farthest wins.
            // Starting below zero makes the first candidate always count, so `seed` is set.
            // Distances are squared and ignore the half-row shift, which is enough for comparing.
            float best = -1;
            for (int k = 0; k < 8; ++k) {
                Cell c = Pick(free, random);
                float d = 1e9f;
                for (const auto& q : pieces) {
                    const float dx = static_cast<float>(c.first - q.cells[0].first);
                    const float dy = static_cast<float>(c.second - q.cells[0].second);
                    d = std::min(d, dx * dx + dy * dy);
                }
                if (d > best) {
                    best = d;
                    seed = c;
                }
            }
        }
        if (cellAt(seed) != -1) return {};
        // Grid identifiers start at 1 because 0 means an obstacle. The grid and `free` must change
        // together: seeds are drawn from one and growth tests the other.
        cellAt(seed) = p + 1;
        std::erase(free, seed);
        pieces.push_back({{seed}, seed.first, seed.first, seed.second, seed.second});
        // Stops before the next round would pick from an empty list.
        if (free.empty() && p + 1 < target.pieces) return {};
    }
    // Each pass adds one cell to one piece, so the loop ends when no cell is free or when no piece
    // can grow.
    bool grew = true;
    while (!free.empty() && grew) {
        grew = false;
        // The shuffle decides ties: the stable sort below keeps its order among pieces of equal
        // size, so low-numbered pieces get no advantage.
        std::vector<int> order(pieces.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        for (size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
        // The smallest grow first, so sizes stay near each other.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return pieces[static_cast<size_t>(a)].cells.size() < pieces[static_cast<size_t>(b)].cells.size();
        });
        for (int pi : order) {
            Piece& p = pieces[static_cast<size_t>(pi)];
            if (static_cast<int>(p.cells.size()) >= kMaxPieceCells) continue;
            std::vector<Cell> frontier;
            for (Cell c : p.cells)
                for (Cell nb : Neighbours(c)) {
                    if (!OnGrid(nb) || cellAt(nb) != -1) continue;
                    // The box is tested as it would be with the new cell: columns 3 to 5 differ by
                    // 2 and pass, 3 to 6 differ by 3 and fail.
                    if (std::max(p.maxW, nb.first) - std::min(p.minW, nb.first) > 2) continue;
                    if (std::max(p.maxH, nb.second) - std::min(p.minH, nb.second) > 1) continue;
                    // A cell touching several cells of the piece is listed once for each, so it is
                    // likelier to be picked and pieces tend to be compact.
                    frontier.push_back(nb);
                }
            if (frontier.empty()) continue;
            Cell c = Pick(frontier, random);
            cellAt(c) = pi + 1;
            std::erase(free, c);
            p.cells.push_back(c);
            p.minW = std::min(p.minW, c.first);
            p.maxW = std::max(p.maxW, c.first);
            p.minH = std::min(p.minH, c.second);
            p.maxH = std::max(p.maxH, c.second);
            grew = true;
            break;  // one cell a turn, smallest first again
        }
    }
    // Free cells remain when they are walled in or would stretch every piece beside them beyond
    // its box.
    if (!free.empty()) return {};
    for (const auto& p : pieces)
        if (p.cells.size() < 2) return {};

    // Identifiers in the order the level's scan meets the pieces.
    std::map<int, int> rename;
    // Growth numbers pieces by seed order, which is random. Renumbering by scan gives the same cut
    // the same model, and so the same line, whichever seed came first; the check against used
    // lines depends on this.
    int next = 1;
    for (int w = 0; w < kGridColumns; ++w)
        for (int h = 0; h < kGridRows; ++h) {
            int v = grid[static_cast<size_t>(w)][static_cast<size_t>(h)];
            if (v > 0 && !rename.count(v)) rename[v] = next++;
        }
    SixFillLevelModel m;
    m.sixs.assign(kGridColumns, std::vector<int32_t>(kGridRows, -1));
    for (int w = 0; w < kGridColumns; ++w)
        for (int h = 0; h < kGridRows; ++h) {
            int v = grid[static_cast<size_t>(w)][static_cast<size_t>(h)];
            m.sixs[static_cast<size_t>(w)][static_cast<size_t>(h)] = v > 0 ? rename[v] : v == 0 ? 0 : -1;
        }
    if (target.decoy) {
        // A part of one piece's shape, two cells or more and short of the whole.
        std::vector<size_t> big;
        // Only pieces of three cells or more qualify, as a smaller one has no part that is both
        // two cells long and incomplete.
        for (size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i].cells.size() >= 3) big.push_back(i);
        if (big.empty()) return {};
        const Piece& p = pieces[Pick(big, random)];
        // The upper bound is left out, so a piece of four gives a decoy of 2 or 3 cells.
        const int size = random.Range(2, static_cast<int>(p.cells.size()));
        // The part grows from one cell through neighbours within the same piece, so it is
        // connected.
        std::vector<Cell> part{Pick(p.cells, random)};
        std::set<Cell> own(p.cells.begin(), p.cells.end());
        while (static_cast<int>(part.size()) < size) {
            std::vector<Cell> options;
            for (Cell c : part)
                for (Cell nb : Neighbours(c))
                    if (own.count(nb) && std::find(part.begin(), part.end(), nb) == part.end())
                        options.push_back(nb);
            if (options.empty()) return {};
            part.push_back(Pick(options, random));
        }
        for (Cell c : part) {
            // The code comes from the model, since `pieces` still has the numbering from before
            // the renaming. Times 99, piece 3 becomes 297; plain identifiers end at 12, so a
            // marked cell can't be mistaken for one, and dividing by 99 gives the piece back.
            auto& code = m.sixs[static_cast<size_t>(c.first)][static_cast<size_t>(c.second)];
            code *= 99;
        }
    }
    // Comes last because the decoy needs room in the tray as well.
    if (!TrayFits(m)) return {};
    return m;
}

// Places the pieces as the tray would, each hexagon at its place within the piece plus the piece's
// offset, with the panel's centre as origin. The first loop checks the panel's edges, the second
// the gaps between pieces.
bool TrayFits(const SixFillLevelModel& level) {
    const auto t = hexfill::ReadPieces(level);
    const auto offsets = hexfill::CalPositionDict(t);
    const float halfW = hexfill::kMaxWidthNum * 0.5f * hexfill::kTrayBlockWidth;
    const float halfH = hexfill::kMaxHeightNum * 0.5f * hexfill::kTrayBlockHeight;
    std::vector<std::pair<int, hexfill::Point>> hexes;
    for (int id : t.sixsList) {
        const auto mid = hexfill::PieceMid(t, id);
        const auto at = offsets.at(id);
        for (auto [w, h] : t.sixsDict.at(id)) {
            auto p = hexfill::TrayBlockLocalPosition(w, h, mid.x, mid.y);
            p.x += at.x;
            p.y += at.y;
            // A tray hexagon is about 60 wide and 52 high.
            if (std::fabs(p.x) > halfW - 30 || std::fabs(p.y) > halfH - 26) return false;
            hexes.emplace_back(id, p);
        }
    }
    for (size_t i = 0; i < hexes.size(); ++i)
        for (size_t j = i + 1; j < hexes.size(); ++j) {
            // Hexagons of one piece are meant to touch, so only pairs from different pieces are
            // measured.
            if (hexes[i].first == hexes[j].first) continue;
            const float dx = hexes[i].second.x - hexes[j].second.x,
                        dy = hexes[i].second.y - hexes[j].second.y;
            // Centres must be at least 62 apart, slightly more than a hexagon's width; squares are
            // compared to avoid the root.
            if (dx * dx + dy * dy < 62.f * 62.f) return false;
        }
    return true;
}

// Adds its lines to `seen`, so the styles must share one set to stay free of repeats among the
// grown boards. Throws when a level finds no board or no solution, which ends the whole run.
std::vector<GeneratedLevel> GenerateStyle(int style, engine::Random& random, std::set<std::string>& seen) {
    std::vector<GeneratedLevel> levels;
    const int total = kStyles * kLevelsPerStyle;
    for (int k = 0; k < kLevelsPerStyle; ++k) {
        // The place over all styles, so difficulty carries on from style to style: style 2, level
        // 0 is index 60, the first that may have obstacles.
        const int index = style * kLevelsPerStyle + k;
        const LevelTarget target = TargetOf(index, total);
        SixFillLevelModel level;
        if (index == 0) {
            level = TutorialLevel();
        } else {
            for (int tries = 0; tries < 20000; ++tries) {
                SixFillLevelModel m = TryLevel(target, random);
                if (m.sixs.empty() || seen.count(hexfill::FormatLevelLine(m))) continue;
                level = std::move(m);
                break;
            }
        }
        if (level.sixs.empty())
            throw std::runtime_error("style " + std::to_string(style + 1) + " level " +
                                     std::to_string(k + 1) + ": no board after 20000 tries");
        // The solver's answer is checked separately by CheckSolution, so a level needs both to
        // agree before it is kept.
        const auto solved = hexfill::SolveLevel(level);
        if (!solved.solution || !hexfill::CheckSolution(level, *solved.solution))
            throw std::runtime_error("style " + std::to_string(style + 1) + " level " +
                                     std::to_string(k + 1) + ": the solver finds no way");
        seen.insert(hexfill::FormatLevelLine(level));
        const auto tables = hexfill::ReadPieces(level);
        // Cells and pieces are counted from the finished model with the decoy left out; these
        // counts are the first two sorting keys.
        GeneratedLevel g{level, 0, 0, solved.nodes};
        for (int id : tables.sixsList)
            if (!tables.IsDecoy(id)) {
                ++g.pieces;
                g.cells += static_cast<int>(tables.sixsDict.at(id).size());
            }
        levels.push_back(std::move(g));
    }
    // Targets only rise roughly in difficulty, so the finished levels are sorted by cells, then
    // pieces, then solver nodes. Equal ones keep the order they were made in.
    std::stable_sort(levels.begin(), levels.end(), [](const GeneratedLevel& a, const GeneratedLevel& b) {
        return std::tie(a.cells, a.pieces, a.effort) < std::tie(b.cells, b.pieces, b.effort);
    });
    return levels;
}

int RunLevelGenerator(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    tools::CommandLine cli("hexfill_generate", "Writes the shipped hexagon-fill levels, one file per style.");
    std::string folder;
    uint32_t seed = kSeed;
    cli.Add("--out", folder, "the folder to write to (the assets' LevelData/SixFill for the shipped ones)")
        .Required();
    cli.Add("--seed", seed, "the seed of the random boards");
    if (auto status = cli.Parse(argc, argv, out, err)) return *status;
    std::set<std::string> seen;
    try {
        std::filesystem::create_directories(folder);
        for (int s = 0; s < kStyles; ++s) {
            // With the default seed the styles use 61000 to 61024. A separate stream means the
            // number of tries in one style does not shift the draws of the next; only the shared
            // `seen` links them.
            engine::Random random(seed * 1000u + static_cast<uint32_t>(s));
            const auto levels = GenerateStyle(s, random, seen);
            std::string text;
            for (const auto& level : levels) text += hexfill::FormatLevelLine(level.level) + "\n";
            std::string error;
            const std::string name = tools::PackName("sixfill", s + 1);
            // Packs are written as soon as their style is done, so a later failure leaves the
            // earlier ones on disk.
            if (!tools::WritePack(folder, name, text, error)) {
                err << "hexfill_generate: " << error << "\n";
                return 1;
            }
            out << name << ":";
            // Reports each level as cells/pieces, such as 6/2 for the tutorial board.
            for (const auto& level : levels) out << " " << level.cells << "/" << level.pieces;
            out << "\n";
        }
    } catch (const std::exception& e) {
        err << "hexfill_generate: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace hexfilltools
