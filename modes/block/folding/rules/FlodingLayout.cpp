/*
 * Computes the folding board's layout without keeping any state: each function works from its
 * arguments alone. Rows count downwards while the y of a position grows upwards, which is why the
 * vertical offset has the opposite sign to the horizontal one.
 */
#include "modes/block/folding/rules/FlodingLayout.h"

#include <cmath>

namespace folding {

std::vector<int> OutsideBricks(const FlodingLevelModel& level) {
    const int rows = level.m_nRow, columns = level.m_nColumn;
    auto solid = [&](int r, int c) { return level.At(r, c).m_Color != kNil; };
    std::vector<int> removed;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (solid(r, c)) continue;
            bool up = false, down = false, left = false, right = false;
            for (int k = 0; k < r && !up; ++k) up = solid(k, c);
            for (int k = r + 1; k < rows && !down; ++k) down = solid(k, c);
            for (int k = 0; k < c && !left; ++k) left = solid(r, k);
            for (int k = c + 1; k < columns && !right; ++k) right = solid(r, k);
            // A brick on the grid's edge has no slot beyond it, so that side stays false and the
            // brick is removed.
            if (!(up && down && left && right)) removed.push_back(r * columns + c);
        }
    return removed;
}

PlayAreaFit FitPlayArea(float width, float height, int rows, int columns, int pitch) {
    const float s = static_cast<float>(pitch);
    const float d = s * static_cast<float>(columns), e = s * static_cast<float>(rows);
    float scale = width / 1080.f;
    const bool narrow = d > width, low = e > height;
    if (narrow && !low)
        scale *= width / d;
    else if (low && !narrow)
        scale *= height / e;
    else if (narrow && low)
        scale *= d / width > e / height ? width / d : height / e;
    auto centre = [&](int n) {
        // Both branches give the middle of the first and last cell, (n - 1) / 2 pitches: at pitch
        // 85, five cells give 170, and four give 127.5, floored to 127.
        return n % 2 == 1 ? s * static_cast<float>(n / 2)
                          : std::floor(s * (static_cast<float>(n) * 0.5f - 0.5f));
    };
    return {scale, -scale * centre(columns), scale * centre(rows)};
}

unsigned BorderPieces(const std::vector<bool>& present, int rows, int columns, int row, int column) {
    auto empty = [&](int r, int c) {
        // The bounds are tested first, so a slot off the grid never reaches the index.
        return r < 0 || c < 0 || r >= rows || c >= columns || !present[static_cast<size_t>(r * columns + c)];
    };
    unsigned pieces = 0;
    if (empty(row - 1, column)) pieces |= kBorderUp;
    if (empty(row + 1, column)) pieces |= kBorderDown;
    if (empty(row, column - 1)) pieces |= kBorderLeft;
    if (empty(row, column + 1)) pieces |= kBorderRight;
    // Corners are derived from the side bits, so all four sides must be set before this point.
    auto both = [&](unsigned a, unsigned b) { return (pieces & a) && (pieces & b); };
    if (both(kBorderUp, kBorderLeft)) pieces |= kBorderLeftTop;
    if (both(kBorderLeft, kBorderDown)) pieces |= kBorderLeftDown;
    if (both(kBorderDown, kBorderRight)) pieces |= kBorderRightDown;
    if (both(kBorderUp, kBorderRight)) pieces |= kBorderRightTop;
    return pieces;
}

}  // namespace folding
