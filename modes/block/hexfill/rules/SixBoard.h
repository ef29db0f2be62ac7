#pragma once
// The board's rules: which cell is an obstacle, empty or covered by which piece, where a dragged
// piece would land (the drop shadow), filling, clearing and the full test; the cells' places.
#include <utility>
#include <vector>

#include "modes/block/hexfill/rules/SixPieces.h"

namespace hexfill {

inline constexpr float kBlockWidth = 107.66566f;   // between neighbouring columns
inline constexpr float kBlockHeight = 125.75982f;  // between rows of one column
inline constexpr float kShadowAlpha = 0.55f;
inline constexpr int INDEXOFFSET = 10000;

constexpr int GetSixDictKey(int w, int h) {
    return h + w * INDEXOFFSET;
}
constexpr std::pair<int, int> GetPosByDictKey(int key) {
    return {key / INDEXOFFSET, key % INDEXOFFSET};
}

struct Point {
    float x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

class SixBoard {
public:
    struct SixCell {
        int key = 0;
        int w = 0, h = 0;
        int index = 0;  // -1 obstacle, 0 empty, else the covering piece
        int tip = 0;    // the piece whose hint shows on it; 0 none
    };

    // The cells of the level's codes (>= 0), in column then row order, and the centring offset.
    void Init(const std::vector<std::vector<int>>& data, float wMid, float hMid);

    int width() const { return m_width; }
    int height() const { return m_height; }
    float wOffset() const { return m_wOffset; }
    float hOffset() const { return m_hOffset; }
    const std::vector<SixCell>& Cells() const { return m_cells; }
    const SixCell* Find(int key) const;
    const SixCell* Find(int w, int h) const { return Find(GetSixDictKey(w, h)); }

    // A cell's place before the centring offset, and with it.
    Point GetSixBlockPosition(int w, int h) const;
    Point CellPosition(int w, int h) const;
    // The cell whose hexagon holds a point of the board's space (centred), or null.
    const SixCell* CellUnder(Point p) const;

    // The drop shadow of a piece whose first cell would lie on (w, h); see the Part's parity rule.
    // An aim at no cell leaves the shadow as it was; a target off the board or not empty empties it.
    void UpdateShadowSixsData(int w, int h, const std::vector<Cell>& piece, int id);
    const std::vector<int>& shadowKeys() const { return m_shadowKeys; }
    int fillIndex() const { return m_fillIndex; }
    void ClearShadowData() { m_shadowKeys.clear(); }
    void AddShadowData(int key) { m_shadowKeys.push_back(key); }
    void InjectFillData(int index) { m_fillIndex = index; }
    bool CanFillMovingSixs() const { return !m_shadowKeys.empty(); }
    // The empty cells of the shadow take the fill piece.
    void FillCurrentShadow();
    bool IsFillOver() const;
    void ClearSixs(int index);
    // Every cell that is no obstacle is empty again; hints stay.
    void ResetAllSixs();
    void SetTip(int key, int piece);

    // Where the targets of a piece aimed at (w, h) fall, by the parity rule (no board check).
    static std::vector<Cell> Targets(int w, int h, const std::vector<Cell>& piece);

private:
    SixCell* FindMutable(int key);

    int m_width = 0, m_height = 0;
    float m_wOffset = 0, m_hOffset = 0;
    std::vector<SixCell> m_cells;
    std::vector<int> m_keys;  // sorted, with m_order giving the cell
    std::vector<std::size_t> m_order;
    std::vector<int> m_shadowKeys;
    int m_fillIndex = 0;
};

}  // namespace hexfill
