#include "modes/block/rollball/rules/TrackWalk.h"

#include "modes/block/rollball/rules/RollBallGeometry.h"
#include "modes/block/rollball/rules/TileCodes.h"

namespace rollball {

namespace {

// The walk, telling `visit` each cell it reaches; true when the track is complete.
template <class Visit>
bool Walk(const std::vector<int>& codeAt, int width, int height, int startCell, Visit&& visit) {
    const int cells = width * height;
    if (width < 1 || height < 1 || startCell < 0 || startCell >= cells ||
        static_cast<int>(codeAt.size()) != cells)
        return false;
    const int start = codeAt[static_cast<size_t>(startCell)];
    visit(startCell);
    if (!IsStartTerminal(start)) return false;
    MoveDirection travel = DirectionOf(Openings(start));
    int at = startCell;
    // Every tile has at most two openings, so the track never comes back to a cell; the bound only
    // keeps a broken table from looping.
    for (int step = 0; step <= cells; ++step) {
        const int next = Neighbour(at, travel, width, height);
        if (next < 0) return false;
        const int code = codeAt[static_cast<size_t>(next)];
        if (code == 0) return false;
        visit(next);
        const int open = Openings(code), entry = EntrySide(travel);
        if (!(open & entry)) return false;
        if (IsTerminal(code)) return true;
        travel = DirectionOf(open & ~entry);
        at = next;
    }
    return false;
}

}  // namespace

TrackWalk WalkTrack(const std::vector<int>& codeAt, int width, int height, int startCell) {
    TrackWalk walk;
    walk.complete = Walk(codeAt, width, height, startCell, [&](int cell) { walk.cells.push_back(cell); });
    return walk;
}

bool TrackIsComplete(const std::vector<int>& codeAt, int width, int height, int startCell) {
    return Walk(codeAt, width, height, startCell, [](int) {});
}

namespace {

// The code of the piece a path passes through, coming in by step d and going on by step e.
int JoinCode(int d, int e, int width) {
    const int w = width;
    if (d == e && (d == 1 || d == -1)) return 10;
    if (d == e && (d == w || d == -w)) return 9;
    if ((d == -1 && e == -w) || (d == w && e == 1)) return 11;
    if ((d == -1 && e == w) || (d == -w && e == 1)) return 12;
    if ((d == 1 && e == w) || (d == -w && e == -1)) return 13;
    if ((d == 1 && e == -w) || (d == w && e == -1)) return 14;
    return 0;
}

}  // namespace

std::vector<int> HintCodes(const RollBallLevelModel& level) {
    const auto& path = level.succPath;
    std::vector<int> codes(path.size(), 0);
    const int cells = level.CellCount();
    auto tileCode = [&](int cell) {
        if (cell < 0 || cell >= cells || static_cast<int>(level.data.size()) != cells) return 0;
        return level.data[static_cast<size_t>(cell)];
    };
    for (size_t k = 0; k < path.size(); ++k) {
        if (k == 0 || k + 1 == path.size())
            codes[k] = tileCode(path[k]);
        else
            codes[k] = JoinCode(path[k] - path[k - 1], path[k + 1] - path[k], level.widthNum);
    }
    return codes;
}

}  // namespace rollball
