#pragma once
// The board's geometry: a piece's mesh and collision outlines from its record, its place on the
// board and in the tray, the snap grid, the board's containment and the overlap of outlines.
//
// Canvas coordinates are those of the pieces' panel, whose origin is the board's centre; the
// board is 836 x 836 canvas units for 500 x 500 level units.
#include <array>
#include <vector>

#include "modes/block/jigsaw/rules/JigsawLevelModel.h"
#include "modes/block/jigsaw/rules/JigsawScaler.h"

namespace jigsaw {

inline constexpr int WIDTH = 500;
inline constexpr int HEIGHT = 500;
inline constexpr float PLAY_WIDTH = 836;
inline constexpr float PLAY_HEIGHT = 836;
inline constexpr float kUnit = PLAY_WIDTH / WIDTH;  // canvas units per level unit, 1.672
inline constexpr float kGrid = kUnit * 50;          // the snap grid, 83.6
inline constexpr float kShrink = 5;                 // collision outlines lie this far inside
inline constexpr float kRightDistance = 5;          // nearer than this to its place, a piece is right
// A piece whose place touches the board's edge must not fail the containment by rounding.
inline constexpr float kContainEpsilon = 0.01f;

struct Box {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
};

struct PieceMesh {
    std::vector<Vec2> vertexs;  // canvas units from the piece's bounding-box corner
    std::vector<Vec2> uvs;      // picture coordinates, (x / 500, y / 500) of the level point
    std::vector<std::array<int, 3>> triangles;
    std::vector<std::vector<Vec2>> outlines;  // one per polygon, shrunk by kShrink
    Vec2 size;                                // the bounding box, canvas units
    JigsawVector2 min;                        // its corner, level units
};

// The polygons' corners within a degree of a straight line are merged first (CellLinePoint), so
// the mesh and the outline are built from the same corners and no outline gets a spike.
PieceMesh BuildPieceMesh(const JigsawBlockModel& block);

// The piece's own place: where its bounding-box corner lies on the board.
Vec2 PutPosition(const PieceMesh& mesh);

// The tray panel, in the pieces' panel coordinates: its centre and size.
struct TrayFrame {
    Vec2 centre;
    float width = 0, height = 0;
};
Vec2 DownPosition(JigsawVector2 tip, const TrayFrame& tray);

// Rounds to the nearest whole number, halves to the even one.
double RoundHalfEven(double v);
// The grid point nearest to p, halves to even.
Vec2 Snap(Vec2 p);
// Whether `rect` lies inside `board` (edges may touch).
bool Contains(const Box& board, const Box& rect);

// Whether two outlines, moved by their offsets, share interior points.
bool OutlinesOverlap(const std::vector<Vec2>& a, Vec2 atA, const std::vector<Vec2>& b, Vec2 atB);

}  // namespace jigsaw
