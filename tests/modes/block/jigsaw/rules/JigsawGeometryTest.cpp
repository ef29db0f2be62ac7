// A piece's mesh and outlines, its places on the board and in the tray, the snap grid, the board's
// containment and the overlap of outlines.
#include <gtest/gtest.h>

#include <cmath>

#include "modes/block/jigsaw/rules/JigsawGeometry.h"
#include "tests/modes/block/jigsaw/rules/JigsawTestLevels.h"

namespace {

using namespace jigsaw;
using jigsawtest::Box;
using jigsawtest::Piece;

// Board units per level unit: the 836-wide board shows 500 level units. A 50-unit cell is
// therefore 83.6 wide, which is kGrid.
constexpr float s = 836.f / 500.f;

TEST(JigsawMesh, ATwoPolygonPieceSharesItsCommonCorners) {
    // A square and the triangle on its right, sharing the edge (150, 0)-(150, 100).
    const PieceMesh m = BuildPieceMesh(Piece({Box(50, 0, 100, 100), {{150, 0}, {250, 0}, {150, 100}}}));
    // Corners are numbered by first appearance. The square gives 0 to 3, and the triangle reuses 1
    // and 2 and adds just (250, 0) as 4, so seven points become five vertices.
    const std::vector<Vec2> level{{50, 0}, {150, 0}, {150, 100}, {50, 100}, {250, 0}};
    ASSERT_EQ(m.vertexs.size(), level.size());
    for (size_t i = 0; i < level.size(); ++i) {
        // Vertices are measured from the piece's lowest x and y, here (50, 0), so that the mesh
        // can be moved by its corner.
        EXPECT_NEAR(m.vertexs[i].x, (level[i].x - 50) * s, 1e-3) << i;
        EXPECT_NEAR(m.vertexs[i].y, level[i].y * s, 1e-3) << i;
        // Texture coordinates are taken over the whole board, not the piece, so each piece shows
        // its own part of the picture: x 150 gives 0.3.
        EXPECT_FLOAT_EQ(m.uvs[i].x, level[i].x / 500.f) << i;
        EXPECT_FLOAT_EQ(m.uvs[i].y, level[i].y / 500.f) << i;
    }
    // The square is split from its first corner into two triangles; the last triple is the
    // triangle's own points under the shared numbers.
    const std::vector<std::array<int, 3>> fans{{0, 1, 2}, {0, 2, 3}, {1, 4, 2}};
    EXPECT_EQ(m.triangles, fans);
    EXPECT_NEAR(m.size.x, 200 * s, 1e-3);
    EXPECT_NEAR(m.size.y, 100 * s, 1e-3);
    EXPECT_EQ(m.min, (JigsawVector2{50, 0}));
    // Outlines stay one per polygon and are not joined. Each is moved 5 board units inward, which
    // takes the corner (0, 0) to (5, 5).
    ASSERT_EQ(m.outlines.size(), 2u);
    EXPECT_NEAR(m.outlines[0][0].x, 5, 1e-3);
    EXPECT_NEAR(m.outlines[0][0].y, 5, 1e-3);
}

TEST(JigsawMesh, AFanPerPolygonFromItsFirstPoint) {
    const std::pair<std::vector<JigsawVector2>, size_t> cases[] = {
        {{{0, 0}, {100, 0}, {0, 100}}, 1},
        {{{0, 0}, {100, 0}, {150, 50}, {100, 100}, {0, 100}}, 3},
    };
    for (const auto& [poly, count] : cases) {
        const PieceMesh m = BuildPieceMesh(Piece({poly}));
        // A polygon of n points gives n - 2 triangles, each starting at its first point.
        ASSERT_EQ(m.triangles.size(), count);
        for (const auto& t : m.triangles) EXPECT_EQ(t[0], 0);
    }
}

TEST(JigsawMesh, StraightThroughPointsAreMergedBeforeTheMeshAndOutline) {
    // The point (50, 0) lies on the bottom edge and goes, leaving a square of four corners.
    const PieceMesh m = BuildPieceMesh(Piece({{{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}}}));
    EXPECT_EQ(m.vertexs.size(), 4u);
    EXPECT_EQ(m.triangles.size(), 2u);
    ASSERT_EQ(m.outlines[0].size(), 4u);
    for (Vec2 p : m.outlines[0]) {
        // Two edges in one straight line have no single crossing point, so a corner left between
        // them could come out infinite or not a number.
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_GE(p.x, 4.99f);
        // The square is 167.2 wide, so its outline runs from 5 to 162.2; the bounds leave 0.01 for
        // rounding.
        EXPECT_LE(p.x, 100 * s - 4.99f);
    }
}

TEST(JigsawPlaces, PutAndTrayPositions) {
    const PieceMesh m = BuildPieceMesh(Piece({Box(50, 100, 100, 100)}));
    const Vec2 put = PutPosition(m);
    // The level's middle, (250, 250), is the board's origin: x 50 gives -200 * 1.672 = -334.4.
    EXPECT_NEAR(put.x, (50 - 250) * s, 1e-3);
    EXPECT_NEAR(put.y, (100 - 250) * s, 1e-3);
    const TrayFrame tray{{10, -600}, 1140, 400};
    // In this tray x is the left edge plus twice the tip's x, so 285 lands in the middle. y is the
    // bottom edge plus 15 plus 1.2 times the tip's y, so 100 adds 120.
    const std::pair<JigsawVector2, Vec2> cases[] = {
        {{285, 0}, {10, -600 - 200 + 15}},
        {{0, 100}, {10 - 570, -600 + 120 - 200 + 15}},
        {{570, 10}, {10 + 570, -600 + 12 - 200 + 15}},
    };
    for (const auto& [tip, want] : cases) {
        const Vec2 got = DownPosition(tip, tray);
        EXPECT_NEAR(got.x, want.x, 1e-3) << tip.x;
        EXPECT_NEAR(got.y, want.y, 1e-3) << tip.y;
    }
}

TEST(JigsawSnap, RoundsToTheGridWithHalvesToEven) {
    // Exact halves go to the even neighbour on both sides of zero, unlike std::round, which takes
    // 2.5 to 3.
    const std::pair<double, double> halves[] = {{0.5, 0},  {1.5, 2},    {2.5, 2},   {3.5, 4},
                                                {-0.5, 0}, {-1.5, -2},  {-2.5, -2}, {0.49, 0},
                                                {0.51, 1}, {-0.51, -1}, {4, 4}};
    for (auto [v, want] : halves) EXPECT_EQ(RoundHalfEven(v), want) << v;
    // Half a step in either direction is a tie between 0 and 1, and the even one is 0. The next
    // line's extra 0.01 tips it over to a full step.
    EXPECT_EQ(Snap({kGrid / 2, -kGrid / 2}), (Vec2{0, 0}));
    EXPECT_EQ(Snap({kGrid / 2 + 0.01f, 2 * kGrid + 1}), (Vec2{kGrid, 2 * kGrid}));
    // -415 / 83.6 is about -4.96, which rounds to -5 steps, the board's left edge.
    EXPECT_NEAR(Snap({-418 + 3, 0}).x, -5 * kGrid, 1e-3);
}

TEST(JigsawContainment, TheBoardHoldsRectsTouchingItsEdges) {
    // The qualified name picks the rectangle type (x, y, width, height) over the test helper of
    // the same name, which builds a polygon.
    const jigsaw::Box board{-418, -418, 836, 836};
    // An overshoot of 0.0001 passes as rounding, while a whole unit does not.
    const std::pair<jigsaw::Box, bool> cases[] = {
        {{-418, -418, 836, 836}, true},
        {{-418.0001f, -418, 418.0001f, 100}, true},  // on the edge, off by rounding
        {{-419, 0, 100, 100}, false},
        {{0, 0, 419, 100}, false},
        {{300, 300, 200, 200}, false},  // partly out
        {{1000, 1000, 10, 10}, false},
    };
    for (const auto& [rect, inside] : cases)
        EXPECT_EQ(Contains(board, rect), inside) << rect.x << "," << rect.y;
}

TEST(JigsawOverlap, ShrunkOutlinesOfNeighboursDoNotOverlap) {
    const PieceMesh a = BuildPieceMesh(Piece({Box(0, 0, 100, 100)}));
    const PieceMesh tri = BuildPieceMesh(Piece({{{0, 0}, {100, 0}, {0, 100}}}));
    // Both halves of the square have their lowest corner at (0, 0), so placing both there puts
    // them together along the diagonal.
    const PieceMesh other = BuildPieceMesh(Piece({{{100, 0}, {100, 100}, {0, 100}}}));
    // The references point at the meshes above, which must outlive the table.
    struct Case {
        const char* name;
        const PieceMesh& first;
        Vec2 at;
        const PieceMesh& second;
        Vec2 at2;
        bool overlap;
    } cases[] = {
        {"side by side", a, {0, 0}, a, {100 * s, 0}, false},
        {"corner to corner", a, {0, 0}, a, {100 * s, 100 * s}, false},
        {"on the same place", a, {0, 0}, a, {0, 0}, true},
        {"half a square along", a, {0, 0}, a, {50 * s, 0}, true},
        {"a grid step up", a, {0, 0}, a, {0, kGrid}, true},
        {"the two halves of a square", tri, {0, 0}, other, {0, 0}, false},
        {"a half over a square", tri, {0, 0}, a, {0, 0}, true},
        {"far apart", a, {0, 0}, a, {400, 400}, false},
    };
    for (const auto& c : cases) {
        // Outlines of squares side by side end at 162.2 and start at 172.2, a gap of 10. Half a
        // square along, the second starts at 88.6 and overlaps.
        EXPECT_EQ(OutlinesOverlap(c.first.outlines[0], c.at, c.second.outlines[0], c.at2), c.overlap)
            << c.name;
        // The answer must not depend on which outline comes first.
        EXPECT_EQ(OutlinesOverlap(c.second.outlines[0], c.at2, c.first.outlines[0], c.at), c.overlap)
            << c.name;
    }
}

}  // namespace
