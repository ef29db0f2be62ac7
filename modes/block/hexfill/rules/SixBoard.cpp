/*
 * Holds the cells and answers what covers them. Init builds the cells and a sorted key index that
 * Find searches; the other lookups by key go through it. A drop takes two steps:
 * UpdateShadowSixsData works out the landing cells, then FillCurrentShadow writes the piece into
 * them.
 */
#include "modes/block/hexfill/rules/SixBoard.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace hexfill {

void SixBoard::Init(const std::vector<std::vector<int>>& data, float wMid, float hMid) {
    m_width = static_cast<int>(data.size());
    m_height = data.empty() ? 0 : static_cast<int>(data[0].size());
    m_wOffset = 4 - wMid;
    m_hOffset = hMid - 2;
    m_cells.clear();
    m_shadowKeys.clear();
    m_fillIndex = 0;
    for (size_t w = 0; w < data.size(); ++w)
        for (size_t h = 0; h < data[w].size(); ++h) {
            const int c = data[w][h];
            // A negative code makes no cell, 0 makes an obstacle (-1), and a positive code makes
            // an empty cell (0).
            if (c < 0) continue;
            const int wi = static_cast<int>(w), hi = static_cast<int>(h);
            m_cells.push_back({GetSixDictKey(wi, hi), wi, hi, c == 0 ? -1 : 0, 0});
        }
    // Find needs ascending keys for its binary search; sorting indexes leaves the cells in their
    // own order.
    m_order.resize(m_cells.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    std::sort(m_order.begin(), m_order.end(),
              [&](size_t a, size_t b) { return m_cells[a].key < m_cells[b].key; });
    m_keys.clear();
    for (size_t i : m_order) m_keys.push_back(m_cells[i].key);
}

const SixBoard::SixCell* SixBoard::Find(int key) const {
    auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key);
    if (it == m_keys.end() || *it != key) return nullptr;
    return &m_cells[m_order[static_cast<size_t>(it - m_keys.begin())]];
}

SixBoard::SixCell* SixBoard::FindMutable(int key) {
    return const_cast<SixCell*>(Find(key));
}

Point SixBoard::GetSixBlockPosition(int w, int h) const {
    // Odd columns sit half a row lower, since y grows upwards: 0.75 against 0.25 of a row.
    const float s = (w & 1) != 0 ? 0.75f : 0.25f;
    return {(static_cast<float>(w) - static_cast<float>(m_width) * 0.5f + 0.5f) * kBlockWidth,
            (static_cast<float>(m_height) * 0.5f - static_cast<float>(h) - s) * kBlockHeight};
}

Point SixBoard::CellPosition(int w, int h) const {
    Point p = GetSixBlockPosition(w, h);
    return {p.x + m_wOffset * kBlockWidth, p.y + m_hOffset * kBlockHeight};
}

const SixBoard::SixCell* SixBoard::CellUnder(Point p) const {
    // The nearest centre, within a hexagon's outer radius: on this grid the nearest centre is the
    // hexagon that holds the point.
    const float reach = kBlockWidth / 0.75f * 0.5f;
    // Starting from the squared radius makes a point beyond every hexagon's reach return null.
    const SixCell* best = nullptr;
    float bestD = reach * reach;
    for (const auto& c : m_cells) {
        Point q = CellPosition(c.w, c.h);
        const float d = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
        if (d <= bestD) {
            bestD = d;
            best = &c;
        }
    }
    return best;
}

// Shifts the piece so its first cell lands on (w, h), then corrects the row where the column
// parity flips. For piece (1, 0), (2, 1) aimed at (2, 5), the second cell first gets row 6, then
// 5, so it lands on (3, 5) and still touches the first.
std::vector<Cell> SixBoard::Targets(int w, int h, const std::vector<Cell>& piece) {
    std::vector<Cell> out;
    if (piece.empty()) return out;
    const auto [c0, r0] = piece.front();
    const bool c0Odd = (c0 & 1) != 0, wOdd = (w & 1) != 0;
    for (auto [c, r] : piece) {
        int row = h + r - r0;
        const bool cOdd = (c & 1) != 0;
        if (c0Odd && !wOdd && !cOdd) row -= 1;
        if (!c0Odd && wOdd && cOdd) row += 1;
        out.emplace_back(w + c - c0, row);
    }
    return out;
}

void SixBoard::UpdateShadowSixsData(int w, int h, const std::vector<Cell>& piece, int id) {
    m_fillIndex = id;
    if (!Find(w, h) || piece.empty()) return;
    m_shadowKeys.clear();
    std::vector<int> candidates;
    for (auto [tc, tr] : Targets(w, h, piece)) {
        // A key packs column and row, so row -1 of column 2 would be 19999, the key of column 1,
        // row 9999.
        if (tc < 0 || tr < 0 || tr >= INDEXOFFSET) return;
        const SixCell* cell = Find(tc, tr);
        if (!cell || cell->index != 0) return;
        candidates.push_back(cell->key);
    }
    // Set only after every target has passed, so the shadow holds the whole piece or nothing.
    m_shadowKeys = std::move(candidates);
}

void SixBoard::FillCurrentShadow() {
    for (int key : m_shadowKeys)
        if (SixCell* c = FindMutable(key); c && c->index == 0) c->index = m_fillIndex;
}

bool SixBoard::IsFillOver() const {
    // Obstacles are -1 and do not count as open; a board with no cells counts as full.
    return std::none_of(m_cells.begin(), m_cells.end(), [](const SixCell& c) { return c.index == 0; });
}

void SixBoard::ClearSixs(int index) {
    // Without this guard, -1 would turn the obstacles into empty cells.
    if (index <= 0) return;
    for (auto& c : m_cells)
        if (c.index == index) c.index = 0;
}

void SixBoard::ResetAllSixs() {
    for (auto& c : m_cells)
        if (c.index != -1) c.index = 0;
}

void SixBoard::SetTip(int key, int piece) {
    if (SixCell* c = FindMutable(key)) c->tip = piece;
}

}  // namespace hexfill
