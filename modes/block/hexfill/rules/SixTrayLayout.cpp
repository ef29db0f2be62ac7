/*
 * Works out where pieces stand in the tray and where their hexagons sit within a piece.
 * CalPositionDict measures the pieces, then lays them in one row or, when they are too wide,
 * stacks them in columns of up to two. A second pairing pass runs if the gaps come out too narrow.
 * Positions are built by walking X from left to right, so gaps and widths must be final before
 * that walk starts.
 */
#include "modes/block/hexfill/rules/SixTrayLayout.h"

#include <vector>

#include "modes/block/hexfill/rules/SlotMap.h"

namespace hexfill {

PieceMeasure MeasurePiece(const PieceTables& t, int id) {
    const auto& mm = t.sixsMaxMinDict.at(id);
    PieceMeasure m;
    m.W = mm[0] - mm[1];
    m.H = mm[2] - mm[3];
    m.span = static_cast<float>(m.W) + kSingalScale;
    m.advance = static_cast<float>(m.W) + 1;
    m.topOdd = t.TopOdd(id);
    m.bottomOdd = t.BottomOdd(id);
    // Height in cells, counting the half-cell drop of odd columns: H = 2 with an even top and an
    // odd bottom gives 3.5, while a lone cell gives 1 in either kind of column.
    m.D = static_cast<float>(m.H) + 1 + 0.5f * (m.bottomOdd ? 1.f : 0.f) - 0.5f * (m.topOdd ? 1.f : 0.f);
    return m;
}

std::map<int, Point> CalPositionDict(const PieceTables& t) {
    std::map<int, Point> out;
    const auto& list = t.sixsList;
    const int n = static_cast<int>(list.size());
    std::map<int, PieceMeasure> m;
    for (int id : list) m[id] = MeasurePiece(t, id);

    // One row when everything fits, or when even the first piece does not.
    float S = 0;
    int overAt = -1;
    for (int i = 0; i < n; ++i) {
        S += m[list[static_cast<size_t>(i)]].span + 1;
        if (S > kMaxWidthNum) {
            overAt = i;
            break;
        }
    }
    if (overAt < 0 || overAt == 0) {
        if (n == 0) return out;
        if (n == 1) {
            out[list[0]] = {0, 0};
            return out;
        }
        // S holds one extra unit per piece, so n comes off again. With three pieces whose spans
        // add up to 12, S is 15 and the width left over 12 is shared among four gaps, the two ends
        // included.
        const float g = (kMaxWidthNum - (S - static_cast<float>(n))) / static_cast<float>(n + 1);
        float X = 0;
        for (int id : list) {
            const auto& p = m[id];
            X += g + p.advance / 2;
            // Each odd edge adds 13.125 to the height.
            const float y = !p.topOdd && !p.bottomOdd ? 13.125f : p.topOdd && p.bottomOdd ? 39.375f : 26.25f;
            out[id] = {(X - 11) * kTrayBlockWidth, y};
            X += p.advance / 2;
        }
        return out;
    }

    // Columns of one or two, the first of a pair above the second.
    SlotMap<int, int> R;
    float T = 0;
    auto isPartner = [&](int id) { return R.HasValue(id); };
    for (size_t i = 0; i < list.size(); ++i) {
        const int p = list[i];
        if (isPartner(p)) continue;
        R.Set(p, -1);
        float best = -1;
        for (size_t j = i + 1; j < list.size(); ++j) {
            const int q = list[j];
            if (isPartner(q)) continue;
            const float d = m[p].span - m[q].span;
            // The lower piece may not be wider, so a column is as wide as its key. Heights of 2.5
            // and 3 add up to 5.5 and are refused; 2.5 and 2.5 pass.
            if (d < 0 || m[p].D + m[q].D >= 5.5f) continue;
            // The closest span wins, and the earlier piece on a tie.
            if (best < 0 || best > d) {
                R.Set(p, q);
                best = d;
            }
        }
        T += m[p].span;
    }
    float g = (kMaxWidthNum - T) / static_cast<float>(R.size() + 1);
    // The first pass only looked for later pieces no wider than p, so a narrow piece listed before
    // a wide one stayed alone. Here the lone pieces are paired again, the wider on top, taking the
    // first that fits.
    if (g < 2) {
        float T2 = 0;
        std::vector<int> singles;
        for (const auto& [k, v] : R.Entries()) {
            if (v >= 0)
                T2 += m[k].span;
            else
                singles.push_back(k);
        }
        // Removal waits until the walk over the entries is done.
        for (int s : singles) R.Remove(s);
        // A lone piece can become a key or a value in this pass, so both sides are tested.
        auto taken = [&](int id) { return R.Contains(id) || R.HasValue(id); };
        for (int s : singles) {
            if (taken(s)) continue;
            for (int u : singles) {
                if (u == s || taken(u) || m[s].D + m[u].D >= 5.5f) continue;
                if (m[s].span >= m[u].span) {
                    R.Set(s, u);
                    T2 += m[s].span;
                } else {
                    R.Set(u, s);
                    T2 += m[u].span;
                }
                break;
            }
        }
        for (int s : singles)
            if (!taken(s)) {
                R.Set(s, -1);
                T2 += m[s].span;
            }
        g = (kMaxWidthNum - T2) / static_cast<float>(R.size() + 1);
    }
    // Pairs stand to the left of the lone pieces.
    std::vector<std::pair<int, int>> columns;
    for (const auto& e : R.Entries())
        if (e.second >= 0) columns.push_back(e);
    for (const auto& e : R.Entries())
        if (e.second < 0) columns.push_back(e);
    float X = 0;
    for (const auto& [a, b] : columns) {
        X += g + m[a].advance / 2;
        const float x = (X - 11) * kTrayBlockWidth;
        X += m[a].advance / 2;
        if (b < 0) {
            out[a] = {x, 13.125f};
            continue;
        }
        const float v = m[a].topOdd ? 1.f : 2.f;
        // With H = 2 and an even top this is 3.5 - 2 = 1.5 block heights above the origin.
        out[a] = {x, (3.5f - (static_cast<float>(m[a].H) + v) / 2) * kTrayBlockHeight};
        // The bottom's parity decides first. H = 1 with an odd bottom gives 5.25 / 2 - 3.5 =
        // -0.875 block heights.
        const float f = m[b].bottomOdd ? 4.25f : m[b].topOdd ? 3.5f : 3.f;
        out[b] = {x, ((static_cast<float>(m[b].H) + f) / 2 - 3.5f) * kTrayBlockHeight};
    }
    return out;
}

// Rows count downward while y grows upward, hence hMid minus h; odd columns drop a further half
// block.
Point TrayBlockLocalPosition(int w, int h, float wMid, float hMid) {
    const float s = (w & 1) != 0 ? 0.75f : 0.25f;
    return {(static_cast<float>(w) - wMid + 0.5f) * kTrayBlockWidth,
            (hMid - static_cast<float>(h) - s) * kTrayBlockHeight};
}

// Unlike the tray version, x has no half-column shift: column 3 with wMid 2.5 lies 0.5 widths
// right here and 1 there.
Point MovingBlockLocalPosition(int w, int h, float wMid, float hMid) {
    const float s = (w & 1) != 0 ? 1.f : 0.5f;
    return {(static_cast<float>(w) - wMid) * kBlockWidth, (hMid - static_cast<float>(h) - s) * kBlockHeight};
}

// A plain average of the bounds, without the parity shift that ReadPieces adds to hMid. The
// identifier must be in the tables, or at() throws.
Point PieceMid(const PieceTables& t, int id) {
    const auto& mm = t.sixsMaxMinDict.at(id);
    return {static_cast<float>(mm[0] + mm[1]) * 0.5f, static_cast<float>(mm[2] + mm[3]) * 0.5f};
}

}  // namespace hexfill
