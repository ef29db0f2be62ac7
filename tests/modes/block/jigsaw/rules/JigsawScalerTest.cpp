// The polygon operations: straight-through points dropped, orientation by the signed area, edges
// moved by a distance in either orientation.
#include <gtest/gtest.h>

#include <cmath>

#include "modes/block/jigsaw/rules/JigsawScaler.h"

namespace {

using jigsaw::JigsawScaler;
using jigsaw::Vec2;
using Outline = std::vector<Vec2>;

// An outline and the exact list expected back, including which point comes first.
struct LineCase {
    const char* name;
    Outline in;
    Outline out;
};

TEST(JigsawScaler, CellLinePointDropsOnlyStraightThroughPoints) {
    // The list is closed, so its first point is tested against the last: (50, 0) lies between (0,
    // 0) and (100, 0) and goes, and the result starts at (100, 0). In the needle the edges nearly
    // share a line but turn back on each other, so the angle between the lines alone cannot
    // decide.
    const LineCase cases[] = {
        {"the point on the bottom edge",
         {{0, 0}, {10, 0}, {20, 0}, {20, 10}, {0, 10}},
         {{0, 0}, {20, 0}, {20, 10}, {0, 10}}},
        {"a square keeps its corners",
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
        // Half a degree off straight: merged, so no outline gets a corner it cannot move.
        {"a corner within a degree",
         {{0, 0}, {100, 0.8f}, {200, 0}, {200, 100}, {0, 100}},
         {{0, 0}, {200, 0}, {200, 100}, {0, 100}}},
        {"two degrees off is a corner",
         {{0, 0}, {100, 3.5f}, {200, 0}, {200, 100}, {0, 100}},
         {{0, 0}, {100, 3.5f}, {200, 0}, {200, 100}, {0, 100}}},
        {"the first point itself",
         {{50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}},
         {{100, 0}, {100, 100}, {0, 100}, {0, 0}}},
        {"a needle is no straight line", {{0, 0}, {100, 0}, {0, 1}}, {{0, 0}, {100, 0}, {0, 1}}},
    };
    // Exact comparison works because points that stay are passed on unchanged.
    for (const auto& c : cases) EXPECT_EQ(JigsawScaler::CellLinePoint(c.in), c.out) << c.name;
}

TEST(JigsawScaler, IsClockwiseIsTrueForAPositiveSignedArea) {
    // With y pointing up a positive area is a counter-clockwise walk, so that order gives true.
    // Two points or points on one line have area 0 and give false.
    const std::pair<Outline, bool> cases[] = {
        {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true},
        {{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, false},
        {{{0, 0}, {100, 0}}, false},
        {{{0, 0}, {100, 0}, {200, 0}}, false},
    };
    for (const auto& [outline, expected] : cases) EXPECT_EQ(JigsawScaler::IsClockwise(outline), expected);
}

// A size mismatch ends this helper before the loop could index past the shorter list, but the
// calling test goes on.
void ExpectNear(const Outline& got, const Outline& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3) << i;
    }
}

TEST(JigsawScaler, RunScaleShrinksBothOrientationsInward) {
    // The sign of the distance sets inward or outward whatever the orientation, and the points
    // keep their order.
    ExpectNear(JigsawScaler::RunScale({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, -5),
               {{5, 5}, {95, 5}, {95, 95}, {5, 95}});
    ExpectNear(JigsawScaler::RunScale({{0, 0}, {0, 100}, {100, 100}, {100, 0}}, -5),
               {{5, 5}, {5, 95}, {95, 95}, {95, 5}});
    // Outward for a positive distance.
    ExpectNear(JigsawScaler::RunScale({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 5),
               {{-5, -5}, {105, -5}, {105, 105}, {-5, 105}});
}

TEST(JigsawScaler, EveryMovedEdgeLiesParallelAtTheDistance) {
    // The slanted edge checks that distance is measured square to the edge: its end (100, 50)
    // moves to about (95, 47.93), not (95, 45).
    const Outline in{{0, 0}, {100, 0}, {100, 50}, {50, 100}, {0, 100}};
    const Outline out = JigsawScaler::RunScale(in, -5);
    ASSERT_EQ(out.size(), in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        const Vec2 a = in[i], b = in[(i + 1) % in.size()];
        const Vec2 e = b - a;
        const float len = jigsaw::Length(e);
        // Both ends of the moved edge at the same distance from the old one means the two are
        // parallel.
        for (Vec2 p : {out[i], out[(i + 1) % out.size()]}) {
            // Signed distance to the left of the edge: inside for this counter-clockwise outline.
            const float d = jigsaw::Cross(e, p - a) / len;
            EXPECT_NEAR(d, 5, 1e-3) << "edge " << i;
        }
    }
}

TEST(JigsawScaler, TheResultIsASharedListValidUntilTheNextCall) {
    const Outline& first = JigsawScaler::RunScale({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, -5);
    // The copy must be made before the next call, which overwrites the list that the reference is
    // bound to.
    const Outline copy = first;
    JigsawScaler::RunScale({{0, 0}, {10, 0}, {10, 10}}, -1);
    // The reference now shows the triangle's three points, while the copy still holds the square's
    // four.
    EXPECT_NE(first, copy);
    EXPECT_EQ(&first, &JigsawScaler::RunScale({{0, 0}, {10, 0}, {10, 10}}, -1));
}

}  // namespace
