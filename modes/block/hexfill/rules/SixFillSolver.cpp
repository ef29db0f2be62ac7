/*
 * Solves a level by backtracking over placements worked out beforehand. SolveLevel reads the
 * pieces, numbers the board's cells densely and lists, for each piece but the decoy, the anchors
 * where it fits the empty board, indexed by the cells they cover. Search::Run then fills the first
 * empty cell again and again, undoing each try on the way back. CheckSolution shares none of that
 * search: it replays placements through the board's own shadow and fill steps.
 */
#include "modes/block/hexfill/rules/SixFillSolver.h"

#include <algorithm>
#include <map>

#include "modes/block/hexfill/rules/SixBoard.h"
#include "modes/block/hexfill/rules/SixPieces.h"

namespace hexfill {

namespace {

struct Search {
    std::vector<int> cellOf;                           // board key -> dense index, via map below
    std::map<int, int> dense;                          // key -> index
    std::vector<char> filled;                          // per dense cell; obstacles start filled
    std::vector<int> pieces;                           // the pieces to place
    std::vector<std::vector<std::vector<int>>> moves;  // per piece: placements as dense cells
    std::vector<std::vector<Placement>> moveAt;        // per piece: the anchor of each placement
    // per dense cell, per piece: the placements of that piece covering the cell
    std::vector<std::vector<std::vector<int>>> covering;
    std::vector<char> used;
    std::vector<Placement> path;
    SolveResult result;
    int maxSolutions = 1;
    uint64_t nodeLimit = 0;
    bool stop = false;

    // Places one piece per call and recurses. Any full board must cover the first empty cell, so
    // trying only the placements that cover it loses no solution and never reaches one set of
    // placements in two orders. Two pieces of the same shape that swap places still count as two
    // solutions.
    void Run() {
        if (stop) return;
        int target = -1;
        for (size_t i = 0; i < filled.size(); ++i)
            if (!filled[i]) {
                target = static_cast<int>(i);
                break;
            }
        if (target < 0) {
            // Full: every piece must be down as well (a board can fill with pieces left over only
            // when pieces were left over in the level, which the generator never writes).
            if (std::all_of(used.begin(), used.end(), [](char u) { return u != 0; })) {
                // Only the first solution is kept; later ones just raise the count.
                if (!result.solution) result.solution = path;
                if (++result.solutions >= maxSolutions) stop = true;
            }
            return;
        }
        for (size_t p = 0; p < pieces.size(); ++p) {
            if (used[p]) continue;
            for (int mi : covering[static_cast<size_t>(target)][p]) {
                const auto& cells = moves[p][static_cast<size_t>(mi)];
                if (std::any_of(cells.begin(), cells.end(),
                                [&](int c) { return filled[static_cast<size_t>(c)] != 0; }))
                    continue;
                // Overlapping placements were skipped above and are not counted. A search cut
                // short here reports nodeLimit + 1 nodes, which tells it from one that ran to its
                // end.
                if (++result.nodes > nodeLimit) {
                    stop = true;
                    return;
                }
                for (int c : cells) filled[static_cast<size_t>(c)] = 1;
                used[p] = 1;
                path.push_back(moveAt[p][static_cast<size_t>(mi)]);
                Run();
                // The undo must mirror the steps before the call, and it runs before the stop
                // test, so filled, used and path are as they were when the caller goes on.
                path.pop_back();
                used[p] = 0;
                for (int c : cells) filled[static_cast<size_t>(c)] = 0;
                if (stop) return;
            }
        }
    }
};

}  // namespace

SolveResult SolveLevel(const SixFillLevelModel& level, int maxSolutions, uint64_t nodeLimit) {
    PieceTables t = ReadPieces(level);
    SixBoard board;
    board.Init(level.sixs, t.wMid, t.hMid);
    Search s;
    // Zero or a negative count asks for one solution.
    s.maxSolutions = std::max(1, maxSolutions);
    s.nodeLimit = nodeLimit;
    // The dense index follows the order of Cells(), which also decides which empty cell Run takes
    // first.
    for (const auto& c : board.Cells()) {
        s.dense[c.key] = static_cast<int>(s.filled.size());
        s.filled.push_back(c.index != 0 ? 1 : 0);
    }
    for (int id : t.sixsList)
        if (!t.IsDecoy(id)) s.pieces.push_back(id);
    s.moves.resize(s.pieces.size());
    s.moveAt.resize(s.pieces.size());
    s.covering.assign(s.filled.size(), std::vector<std::vector<int>>(s.pieces.size()));
    for (size_t p = 0; p < s.pieces.size(); ++p) {
        const auto& cells = t.sixsDict.at(s.pieces[p]);
        for (const auto& anchor : board.Cells()) {
            std::vector<int> dense;
            bool fits = true;
            for (auto [w, h] : SixBoard::Targets(anchor.w, anchor.h, cells)) {
                // The range test comes before Find because the key is h + w * 10000: row -1 of
                // column 1 would give 9999, a key belonging to column 0.
                const auto* cell = w >= 0 && h >= 0 && h < INDEXOFFSET ? board.Find(w, h) : nullptr;
                if (!cell || cell->index != 0) {
                    fits = false;
                    break;
                }
                dense.push_back(s.dense.at(cell->key));
            }
            if (!fits) continue;
            const int mi = static_cast<int>(s.moves[p].size());
            // mi is the position the placement is about to take in moves[p] and moveAt[p], so
            // those two lists must grow together.
            for (int c : dense) s.covering[static_cast<size_t>(c)][p].push_back(mi);
            s.moves[p].push_back(std::move(dense));
            s.moveAt[p].push_back({s.pieces[p], anchor.w, anchor.h});
        }
    }
    s.used.assign(s.pieces.size(), 0);
    s.Run();
    return s.result;
}

bool CheckSolution(const SixFillLevelModel& level, const std::vector<Placement>& placements) {
    PieceTables t = ReadPieces(level);
    SixBoard board;
    board.Init(level.sixs, t.wMid, t.hMid);
    std::vector<int> placed;
    // Each placement is judged against the pieces already filled in, so the shadow is cleared
    // first and filled only after the fit test.
    for (const auto& p : placements) {
        if (!t.Has(p.id) || t.IsDecoy(p.id)) return false;
        board.ClearShadowData();
        board.UpdateShadowSixsData(p.w, p.h, t.sixsDict.at(p.id), p.id);
        if (!board.CanFillMovingSixs()) return false;
        board.FillCurrentShadow();
        placed.push_back(p.id);
    }
    // Sorting brings repeated identifiers together for adjacent_find. With no repeats, no decoy
    // and the right count, each real piece is down exactly once.
    std::sort(placed.begin(), placed.end());
    size_t real = 0;
    for (int id : t.sixsList)
        if (!t.IsDecoy(id)) ++real;
    return board.IsFillOver() && placed.size() == real &&
           std::adjacent_find(placed.begin(), placed.end()) == placed.end();
}

}  // namespace hexfill
