/*
 * Builds sliding-tile levels backwards from their solutions. A random path becomes a solved board,
 * random slides scramble it, and the solver measures each candidate until its fewest slides equal
 * the planned number. The board is one row-by-row array of tile codes, where 0 is a gap, and
 * succPath keeps the path as it was laid while the tiles move. One random stream feeds every
 * choice in turn, so adding, removing or reordering draws changes all levels made after that
 * point. MakePacks drives the whole run and keeps a set of board keys across packs to refuse
 * repeats.
 */
#include "app/tools/rollball/RollBallLevelGenerator.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "modes/block/rollball/rules/RollBallGeometry.h"
#include "modes/block/rollball/rules/RollBallLevelText.h"
#include "modes/block/rollball/rules/RollBallSolver.h"
#include "modes/block/rollball/rules/TileCodes.h"
#include "modes/block/rollball/rules/TrackWalk.h"

namespace rollballgen {

using rollball::MoveDirection;
using rollball::Neighbour;
using rollball::RollBallLevelModel;

namespace {

// The search's bound per level: a level it cannot measure within it is made again.
constexpr int64_t kLayoutBudget = 150'000;

// Both ends are included: Range excludes its upper bound, so one is added. Pick(random, 9, 14) can
// return 14.
int Pick(engine::Random& random, int from, int to) {
    return random.Range(from, to + 1);
}

// A random self-avoiding path of `length` cells on a side x side board, or empty.
std::vector<int> RandomPath(engine::Random& random, int side, int length) {
    const int cells = side * side;
    // A walk can box itself in before it is long enough, so each attempt starts afresh from a new
    // random cell.
    for (int attempt = 0; attempt < 200; ++attempt) {
        std::vector<int> path{random.Range(0, cells)};
        std::vector<bool> used(static_cast<size_t>(cells), false);
        used[static_cast<size_t>(path[0])] = true;
        while (static_cast<int>(path.size()) < length) {
            std::vector<int> next;
            for (const MoveDirection d : rollball::kDirections) {
                const int n = Neighbour(path.back(), d, side, side);
                if (n >= 0 && !used[static_cast<size_t>(n)]) next.push_back(n);
            }
            // A dead end leaves the path short, so the length test below fails and the next
            // attempt begins.
            if (next.empty()) break;
            const int n = next[static_cast<size_t>(random.Range(0, static_cast<int>(next.size())))];
            used[static_cast<size_t>(n)] = true;
            path.push_back(n);
        }
        if (static_cast<int>(path.size()) == length) return path;
    }
    return {};
}

// The inverse of Neighbour for two adjacent cells. RandomPath joins neighbours only, so the throw
// guards against paths from elsewhere.
MoveDirection Step(int from, int to, int side) {
    for (const MoveDirection d : rollball::kDirections)
        if (Neighbour(from, d, side, side) == to) return d;
    throw std::logic_error("the path jumps");
}

// The start terminal open towards `d`, and the end terminal open towards it.
int StartCode(MoveDirection d) {
    // Codes 1 to 4 run clockwise from up. SolvedBoard adds 4 to get the end terminal's codes, 5 to
    // 8.
    switch (d) {
        case MoveDirection::up:
            return 1;
        case MoveDirection::right:
            return 2;
        case MoveDirection::down:
            return 3;
        case MoveDirection::left:
            break;
    }
    return 4;
}

// The loose piece open on both sides.
int PieceCode(int sides) {
    using namespace rollball;
    // Tries the six loose codes until one has exactly the wanted set of openings.
    for (int code = 9; code <= 14; ++code)
        if (Openings(code) == sides) return code;
    throw std::logic_error("no piece joins these sides");
}

// The solved board: the track, the gaps, and blanks and decoys elsewhere.
RollBallLevelModel SolvedBoard(engine::Random& random, int side, const std::vector<int>& path) {
    RollBallLevelModel level;
    level.widthNum = level.heightNum = side;
    // While the track is laid, 0 also marks a cell not yet filled; the free cells are found by it
    // below.
    level.data.assign(static_cast<size_t>(side * side), 0);
    level.succPath = path;
    const size_t n = path.size();
    level.data[static_cast<size_t>(path[0])] = StartCode(Step(path[0], path[1], side));
    // The end terminal faces back along the path. If the path ends 4, 5 on a side of 3, the step
    // back is left, so the code is 4 + 4 = 8, as on the tutorial's board.
    level.data[static_cast<size_t>(path[n - 1])] = StartCode(Step(path[n - 1], path[n - 2], side)) + 4;
    for (size_t k = 1; k + 1 < n; ++k) {
        // The piece must open towards both the previous and the next cell, so the two side bits
        // are joined into one mask.
        const int sides = rollball::ExitSide(Step(path[k], path[k - 1], side)) |
                          rollball::ExitSide(Step(path[k], path[k + 1], side));
        // Adding 7 below turns a loose code of 9 to 14 into the fixed range 16 to 21.
        int code = PieceCode(sides);
        // A few track pieces are fixed where the solution needs them.
        if (random.Range(0, 100) < 15) code += 7;
        level.data[static_cast<size_t>(path[k])] = code;
    }
    std::vector<int> free;
    for (int i = 0; i < side * side; ++i)
        if (level.data[static_cast<size_t>(i)] == 0) free.push_back(i);
    for (const int cell : free) {
        // Out of 100 rolls, 45 give a random loose piece, 15 give code 22 and the remaining 40
        // keep code 15.
        const int roll = random.Range(0, 100);
        int code = 15;
        if (roll < 45)
            code = Pick(random, 9, 14);
        else if (roll < 60)
            code = 22;
        level.data[static_cast<size_t>(cell)] = code;
    }
    // The gaps, off the track.
    const int gaps = std::min<int>(side >= 5 ? 2 : 1, static_cast<int>(free.size()));
    // A partial shuffle: each chosen cell is swapped to position g and the next draw starts after
    // it, so two gaps cannot fall on the same cell.
    for (int g = 0; g < gaps; ++g) {
        const size_t i = static_cast<size_t>(random.Range(g, static_cast<int>(free.size())));
        std::swap(free[static_cast<size_t>(g)], free[i]);
        level.data[static_cast<size_t>(free[static_cast<size_t>(g)])] = 0;
    }
    return level;
}

// The walk starts at the path's first cell, so this relies on the start terminal staying where it
// was laid.
bool Complete(const RollBallLevelModel& level) {
    return rollball::WalkTrack(level.data, level.widthNum, level.heightNum, level.succPath.front()).complete;
}

// One random slide that does not take back `last` (the cell a tile just left), or false.
bool RandomSlide(engine::Random& random, RollBallLevelModel& level, int& last) {
    const int side = level.widthNum;
    // All legal slides are gathered first, so the draw is even over slides, not over gaps.
    std::vector<std::pair<int, int>> slides;  // tile cell, gap cell
    for (int gap = 0; gap < side * side; ++gap) {
        if (level.data[static_cast<size_t>(gap)] != 0) continue;
        for (const MoveDirection d : rollball::kDirections) {
            const int tile = Neighbour(gap, d, side, side);
            if (tile >= 0 && rollball::IsMovable(level.data[static_cast<size_t>(tile)]) && tile != last)
                slides.push_back({tile, gap});
        }
    }
    // With nothing to slide, the board and `last` stay unchanged and the caller gives up this
    // walk.
    if (slides.empty()) return false;
    const auto [tile, gap] = slides[static_cast<size_t>(random.Range(0, static_cast<int>(slides.size())))];
    std::swap(level.data[static_cast<size_t>(tile)], level.data[static_cast<size_t>(gap)]);
    // The tile now sits in the former gap. Remembering that cell bars the same tile from the next
    // slide, which would otherwise often just undo this one.
    last = gap;
    return true;
}

}  // namespace

LevelPlan PlanOf(const Pack& pack, int index, int count) {
    // Integer division shares the levels out evenly. Sides 3 to 5 over 30 levels give 3 for
    // indexes 0 to 9, 4 for 10 to 19 and 5 for 20 to 29. An index below count cannot pass `to`.
    auto rise = [&](int from, int to) { return from + index * (to - from + 1) / std::max(count, 1); };
    return {rise(pack.sideFrom, pack.sideTo), rise(pack.fewestFrom, pack.fewestTo)};
}

RollBallLevelModel TutorialLevel() {
    RollBallLevelModel level;
    level.widthNum = level.heightNum = 3;
    // Sliding code 11 from cell 6 into the gap at cell 3 completes the track 0, 3, 4, 5.
    level.data = {3,  15, 15,  //
                  0,  10, 8,   //
                  11, 15, 15};
    level.succPath = {0, 3, 4, 5};
    return level;
}

MadeLevel MakeLevel(engine::Random& random, const LevelPlan& plan) {
    const int side = plan.side, cells = side * side;
    for (int attempt = 0; attempt < 100'000; ++attempt) {
        // Longer tracks leave fewer free cells. On a side of 5 the length is drawn from 6 to 14,
        // on a side of 3 from 4 to 5.
        const int length =
            Pick(random, std::min(side + 1, cells - 2), std::max(side + 1, cells / 2 + side / 2));
        const std::vector<int> path = RandomPath(random, side, length);
        if (path.empty()) continue;
        RollBallLevelModel level = SolvedBoard(random, side, path);
        // Walk away from the solved board one slide at a time until the fewest slides back is the
        // target; a walk that overshoots, or dawdles, is dropped.
        int last = -1;
        // The step limit grows with the target: a target of 2 allows 12 slides.
        for (int step = 1; step <= 3 * plan.fewest + 6; ++step) {
            if (!RandomSlide(random, level, last)) break;
            // After fewer slides than the target, undoing them is already a shorter solution, so
            // the costly search is skipped. A layout that is complete again needs no slides, so it
            // is skipped too.
            if (step < plan.fewest || Complete(level)) continue;
            const rollball::SolveResult r = rollball::Solve(level, kLayoutBudget);
            // A search that ends without a solution drops this track altogether; more slides are
            // not tried on it.
            if (r.outcome != rollball::SolveResult::Outcome::Solved) break;
            const int fewest = static_cast<int>(r.slides.size());
            if (fewest > plan.fewest) break;
            // A smaller count falls through, and the walk takes another slide.
            if (fewest == plan.fewest) return {level, fewest, r.layouts};
        }
    }
    throw std::runtime_error("no level of side " + std::to_string(side) + " with " +
                             std::to_string(plan.fewest) + " fewest slides was found");
}

std::string LevelKey(const RollBallLevelModel& level) {
    // The solution path is left empty, so the same board with a different path counts as the same
    // level.
    return std::to_string(level.widthNum) + ":" +
           rollball::WriteLevel({level.data, {}, level.widthNum, level.heightNum});
}

std::string LevelName(const Pack& pack, int index) {
    // Index 0 gives "001"; numbers of four digits are left as they are.
    std::string n = std::to_string(index + 1);
    while (n.size() < 3) n = "0" + n;
    return pack.name + "/level_" + n;
}

std::vector<std::vector<MadeLevel>> MakePacks(const std::vector<Pack>& packs, int count, uint32_t seed) {
    engine::Random random(seed);
    std::set<std::string> seen;
    std::vector<std::vector<MadeLevel>> out;
    for (size_t p = 0; p < packs.size(); ++p) {
        std::vector<MadeLevel> levels;
        for (int i = 0; i < count; ++i) {
            MadeLevel made;
            // The tutorial's level takes no random draws and ignores the first pack's plan for
            // index 0.
            if (p == 0 && i == 0) {
                made.level = TutorialLevel();
                const auto r = rollball::Solve(made.level);
                made.fewest = static_cast<int>(r.slides.size());
                made.layouts = r.layouts;
            } else {
                // A repeat is made again from the same plan; the stream has moved on, so the next
                // try differs.
                do {
                    made = MakeLevel(random, PlanOf(packs[p], i, count));
                } while (seen.contains(LevelKey(made.level)));
            }
            seen.insert(LevelKey(made.level));
            levels.push_back(std::move(made));
        }
        out.push_back(std::move(levels));
    }
    return out;
}

}  // namespace rollballgen
