/*
 * Reads a level's cell codes into pieces, bounds and a board centre. ReadPieces scans column by
 * column, collecting each piece's cells in that order and creating the decoy piece at its first
 * mark. BoundsBuilder then measures each piece, and those bounds are merged with the obstacles'
 * into the board's. The centre comes last, since it needs the merged rows and the parity of their
 * columns.
 */
#include "modes/block/hexfill/rules/SixPieces.h"

#include <algorithm>

namespace hexfill {

namespace {

// Bounds as the level's pieces keep them: columns by comparison, the bottom row with a column of
// it (an odd one when the row has any), the top row with a column of it (an even one when any).
struct BoundsBuilder {
    bool any = false;
    std::array<int, 4> mm{};  // largest column, smallest column, bottom row, top row
    int bottomCol = 0, topCol = 0;

    void Columns(int lo, int hi) {
        if (!any) {
            mm[0] = hi;
            mm[1] = lo;
            return;
        }
        if (hi > mm[0]) mm[0] = hi;
        if (lo < mm[1]) mm[1] = lo;
    }
    // An odd column wins a tie because it reaches half a cell lower: cells (2, 5) and (3, 5) leave
    // bottomCol at 3. Top prefers an even column for the same reason.
    void Bottom(int row, int col) {
        if (!any || row > mm[2]) {
            mm[2] = row;
            bottomCol = col;
        } else if (row == mm[2] && (col & 1) != 0) {
            bottomCol = col;
        }
    }
    void Top(int row, int col) {
        if (!any || row < mm[3]) {
            mm[3] = row;
            topCol = col;
        } else if (row == mm[3] && (col & 1) == 0) {
            topCol = col;
        }
    }
    void AddCell(int w, int h) {
        Columns(w, w);
        Bottom(h, w);
        Top(h, w);
        // Set last, since the three calls above use it to tell the first cell, whose values
        // replace the initial zeros.
        any = true;
    }
};

}  // namespace

int PieceTables::PositionOf(int id) const {
    auto it = std::find(sixsList.begin(), sixsList.end(), id);
    return it == sixsList.end() ? -1 : static_cast<int>(it - sixsList.begin());
}

PieceTables ReadPieces(const SixFillLevelModel& level) {
    PieceTables t;
    std::vector<Cell> obstacles;
    auto addPiece = [&](int id) {
        if (t.sixsDict.count(id)) return;
        // Indexing alone creates the empty cell list, which marks the identifier as known.
        t.sixsDict[id];
        t.sixsMaxMinDict[id] = {};
        t.sixsMaxMinDict2[id] = {};
        t.sixsList.push_back(id);
    };
    for (size_t w = 0; w < level.sixs.size(); ++w) {
        for (size_t h = 0; h < level.sixs[w].size(); ++h) {
            const int c = level.sixs[w][h];
            const Cell cell{static_cast<int>(w), static_cast<int>(h)};
            int id = c % 99 == 0 ? c / 99 : c;
            // Until a decoy exists the offset is 0 and nothing shifts. If pieces 1 and 2 are known
            // at the first mark, the decoy becomes 3 and a later code 3 is stored as piece 4.
            if (id >= t.confusingVal) id += t.indexOffset;
            if (id < 0) continue;
            if (id == 0) {
                obstacles.push_back(cell);
                continue;
            }
            // Must precede the decoy step, which takes the maximum of sixsList and so needs it
            // non-empty.
            addPiece(id);
            t.sixsDict[id].push_back(cell);
            // Only codes of 99 and above mark the decoy: 0 is an obstacle, never a decoy cell.
            if (c >= 99 && c % 99 == 0) {
                if (t.confusingVal <= 0) {
                    int decoy = *std::max_element(t.sixsList.begin(), t.sixsList.end()) + 1;
                    t.confusingVal = decoy;
                    t.indexOffset = 1;
                    addPiece(decoy);
                }
                t.sixsDict[t.confusingVal].push_back(cell);
            }
        }
    }

    BoundsBuilder board;
    for (auto [w, h] : obstacles) board.AddCell(w, h);
    for (int id : t.sixsList) {
        BoundsBuilder b;
        for (auto [w, h] : t.sixsDict[id]) b.AddCell(w, h);
        t.sixsMaxMinDict[id] = b.mm;
        t.sixsMaxMinDict2[id] = {0, 0, b.bottomCol, b.topCol};
        // Merging a piece's bounds is enough: its bottomCol is already odd if its bottom row has
        // an odd column, so the board's preference still holds.
        board.Columns(b.mm[1], b.mm[0]);
        board.Bottom(b.mm[2], b.bottomCol);
        board.Top(b.mm[3], b.topCol);
        board.any = true;
    }
    t.boardMaxMin = board.mm;
    t.boardMaxMin2 = {0, 0, board.bottomCol, board.topCol};
    std::sort(t.sixsList.begin(), t.sixsList.end());

    const bool topOdd = (board.topCol & 1) != 0, bottomOdd = (board.bottomCol & 1) != 0;
    // An odd edge lies half a cell lower, which moves the midpoint down a quarter: -0.75 with
    // none, -0.5 with one, -0.25 with two. Rows 0 to 6 with an even top and an odd bottom give 3 -
    // 0.5 = 2.5.
    const float a = !topOdd && !bottomOdd ? -0.75f : topOdd && bottomOdd ? -0.25f : -0.5f;
    t.wMid = static_cast<float>(board.mm[1] + board.mm[0]) * 0.5f;
    t.hMid = static_cast<float>(board.mm[3] + board.mm[2]) * 0.5f + a;
    return t;
}

}  // namespace hexfill
