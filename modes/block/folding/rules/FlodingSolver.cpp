/*
 * Searches breadth first from the started board, so the first board found without grey cells is
 * reached by the fewest folds. One working grid serves the whole search: it is rebuilt from a
 * queued key, folded, and turned back into a key that is looked up among the boards seen. The map
 * of seen boards also holds each board's parent and the fold that led to it, from which the
 * solution is read back.
 */
#include "modes/block/folding/rules/FlodingSolver.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>

#include "modes/block/folding/rules/FlodingBoard.h"

namespace folding {

SolveResult Solve(const FlodingLevelModel& level, int64_t budget) {
    SolveResult result;
    FlodingBoard board;
    // A level the board refuses keeps the result's defaults: NotALevel, no folds and no boards.
    if (!board.Start(level, false)) return result;
    const Grid start = board.grid();
    const std::vector<Colour>& colours = board.LevelColors();
    // Only the targets change, so a board is the string of their colours.
    std::vector<int> targets;
    for (int i = 0; i < level.CellCount(); ++i)
        if (board.IsTarget(i)) targets.push_back(i);
    auto key = [&](const Grid& g) {
        std::string k(targets.size(), '\0');
        for (size_t i = 0; i < targets.size(); ++i)
            k[i] = static_cast<char>(g.cells[static_cast<size_t>(targets[i])]);
        return k;
    };
    struct Seen {
        std::string parent;
        Fold fold;
    };
    std::unordered_map<std::string, Seen> seen;
    std::deque<std::string> queue;
    const std::string first = key(start);
    // The start is marked as seen with an empty entry. That entry is never read, as path stops at
    // the start's key.
    seen.emplace(first, Seen{});
    queue.push_back(first);
    result.boards = 1;
    Grid grid = start;
    auto restore = [&](const std::string& k) {
        for (size_t i = 0; i < targets.size(); ++i)
            grid.cells[static_cast<size_t>(targets[i])] = static_cast<Colour>(k[i]);
    };
    auto path = [&](std::string k) {
        std::vector<Fold> folds;
        while (k != first) {
            const Seen& s = seen.at(k);
            folds.push_back(s.fold);
            k = s.parent;
        }
        // The walk runs from the solved board back to the start, so the folds are collected last
        // first.
        std::reverse(folds.begin(), folds.end());
        return folds;
    };
    if (NoGrayLeft(start)) {
        result.outcome = SolveResult::Outcome::Solved;
        return result;
    }
    while (!queue.empty()) {
        const std::string at = std::move(queue.front());
        queue.pop_front();
        for (Colour colour : colours)
            for (Dir dir : kDirs) {
                // A legal fold writes into the shared grid, so the board is put back before each
                // try; otherwise the next fold would start from the result of the last one.
                restore(at);
                auto landed = FoldTargets(grid, colour, dir);
                if (!landed) continue;
                for (int cell : *landed) grid.cells[static_cast<size_t>(cell)] = colour;
                std::string next = key(grid);
                // A board seen before was reached with as few folds or fewer, so the new way to it
                // is dropped and costs no budget.
                if (!seen.emplace(next, Seen{at, {colour, dir}}).second) continue;
                if (NoGrayLeft(grid)) {
                    result.outcome = SolveResult::Outcome::Solved;
                    result.folds = path(next);
                    ++result.boards;
                    return result;
                }
                // The win test comes first: with a budget of 2, the first new board can still be
                // the solution, and only if it is not does the search give up.
                if (++result.boards >= budget) {
                    result.outcome = SolveResult::Outcome::OutOfBudget;
                    return result;
                }
                queue.push_back(std::move(next));
            }
    }
    result.outcome = SolveResult::Outcome::NoSolution;
    return result;
}

}  // namespace folding
