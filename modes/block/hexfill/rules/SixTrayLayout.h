#pragma once
// Where the tray puts each piece (a panel 22 tray columns wide, 7 rows high) and where the
// hexagons of a tray piece and of the dragged piece sit around their centre.
#include <map>

#include "modes/block/hexfill/rules/SixBoard.h"
#include "modes/block/hexfill/rules/SixPieces.h"

namespace hexfill {

inline constexpr float kTrayBlockWidth = 44.946365f;
inline constexpr float kTrayBlockHeight = 52.5f;
inline constexpr float kSingalScale = 1.1346858f;
inline constexpr int kMaxWidthNum = 22;
inline constexpr int kMaxHeightNum = 7;

// A piece's measures in tray units.
struct PieceMeasure {
    int W = 0, H = 0;
    float span = 0, advance = 0;
    bool topOdd = false, bottomOdd = false;
    float D = 0;  // visual height
};
PieceMeasure MeasurePiece(const PieceTables& t, int id);

// The offset of each piece's centre in the panel, canvas units.
std::map<int, Point> CalPositionDict(const PieceTables& t);

// A hexagon of a tray piece around the piece's centre (wMid, hMid of its bounds).
Point TrayBlockLocalPosition(int w, int h, float wMid, float hMid);
// A hexagon of the dragged piece around its centre, at board size.
Point MovingBlockLocalPosition(int w, int h, float wMid, float hMid);
// The centre (wMid, hMid) of a piece's bounds.
Point PieceMid(const PieceTables& t, int id);

}  // namespace hexfill
