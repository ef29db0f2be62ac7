/*
 * Mirrors a colour group across its outermost row or column and decides whether the fold is legal.
 * Cells are plain indices, row * columns + column, split again by division and remainder.
 * FoldTargets chains the group search, the mirroring and the grey test, and AnyFoldPossible
 * repeats it until one fold succeeds. No grid is changed here; the caller writes the colour into
 * the cells returned.
 */
#include "modes/block/folding/rules/FoldGeometry.h"

#include <algorithm>

namespace folding {

Dir Opposite(Dir dir) {
    switch (dir) {
        case Dir::EM_FINGER_MOVE_UP:
            return Dir::EM_FINGER_MOVE_DOWN;
        case Dir::EM_FINGER_MOVE_DOWN:
            return Dir::EM_FINGER_MOVE_UP;
        case Dir::EM_FINGER_MOVE_LEFT:
            return Dir::EM_FINGER_MOVE_RIGHT;
        // This case leaves the switch for the return below it, so even a number outside the enum
        // gets a result.
        case Dir::EM_FINGER_MOVE_RIGHT:
            break;
    }
    return Dir::EM_FINGER_MOVE_LEFT;
}

const char* DirName(Dir dir) {
    switch (dir) {
        case Dir::EM_FINGER_MOVE_UP:
            return "up";
        case Dir::EM_FINGER_MOVE_DOWN:
            return "down";
        case Dir::EM_FINGER_MOVE_LEFT:
            return "left";
        case Dir::EM_FINGER_MOVE_RIGHT:
            break;
    }
    return "right";
}

std::vector<int> GroupOf(const Grid& grid, Colour colour) {
    std::vector<int> group;
    for (size_t i = 0; i < grid.cells.size(); ++i)
        if (grid.cells[i] == colour) group.push_back(static_cast<int>(i));
    return group;
}

std::optional<std::vector<int>> MirrorOf(const Grid& grid, const std::vector<int>& group, Dir dir) {
    // The first test protects front(), the second the division and remainder by the column count.
    if (group.empty() || grid.columns <= 0) return std::nullopt;
    const bool vertical = dir == Dir::EM_FINGER_MOVE_UP || dir == Dir::EM_FINGER_MOVE_DOWN;
    const bool towardsZero = dir == Dir::EM_FINGER_MOVE_UP || dir == Dir::EM_FINGER_MOVE_LEFT;
    auto along = [&](int cell) { return vertical ? cell / grid.columns : cell % grid.columns; };
    int a = along(group.front());
    for (int cell : group) a = towardsZero ? std::min(a, along(cell)) : std::max(a, along(cell));
    const int limit = vertical ? grid.rows : grid.columns;
    std::vector<int> images;
    images.reserve(group.size());
    for (int cell : group) {
        // The mirror line runs along the outer side of line a, so the group's edge lands on the
        // neighbouring line. Going up with a = 2, row 2 goes to 1 and row 3 to 0, while row 4
        // would give -1.
        const int k = towardsZero ? 2 * a - along(cell) - 1 : 2 * a - along(cell) + 1;
        // One image off the grid refuses the whole fold. The test has to come before the index is
        // built: column -1 of row 2 would turn into the last cell of row 1.
        if (k < 0 || k >= limit) return std::nullopt;
        const int r = cell / grid.columns, c = cell % grid.columns;
        images.push_back(vertical ? k * grid.columns + c : r * grid.columns + k);
    }
    return images;
}

std::optional<std::vector<int>> FoldTargets(const Grid& grid, Colour colour, Dir dir) {
    if (!IsGroup(colour)) return std::nullopt;
    auto images = MirrorOf(grid, GroupOf(grid, colour), dir);
    if (!images) return std::nullopt;
    // The images all lie beyond the group's edge, so they never meet the group's own cells.
    for (int cell : *images)
        if (grid.cells[static_cast<size_t>(cell)] != kGrayColour) return std::nullopt;
    return images;
}

bool AnyFoldPossible(const Grid& grid, const std::vector<Colour>& colours) {
    for (Colour colour : colours)
        for (Dir dir : kDirs)
            if (FoldTargets(grid, colour, dir)) return true;
    return false;
}

bool NoGrayLeft(const Grid& grid) {
    // A grid without cells counts as having no grey left.
    return std::find(grid.cells.begin(), grid.cells.end(), kGrayColour) == grid.cells.end();
}

int TurnAnchor(const std::vector<int>& cells, int columns, Dir dir) {
    if (cells.empty() || columns <= 0) return -1;
    const bool vertical = dir == Dir::EM_FINGER_MOVE_UP || dir == Dir::EM_FINGER_MOVE_DOWN;
    const bool smallest = dir == Dir::EM_FINGER_MOVE_UP || dir == Dir::EM_FINGER_MOVE_LEFT;
    auto along = [&](int cell) { return vertical ? cell / columns : cell % columns; };
    int best = cells.front();
    // The strict comparison keeps the first of equals: for up with 4 columns, cells 5, 6 and 9 lie
    // in rows 1, 1 and 2, and 5 is chosen.
    for (int cell : cells)
        if (smallest ? along(cell) < along(best) : along(cell) > along(best)) best = cell;
    return best;
}

}  // namespace folding
