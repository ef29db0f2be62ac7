// The ball's run: the points through each kind of tile, the tiles run backwards so the ball enters
// each by the end facing the tile before, and the run's time, frame by frame.
#include <gtest/gtest.h>

#include <cmath>

#include "modes/block/rollball/rules/BallRun.h"
#include "modes/block/rollball/rules/RollBallBoard.h"
#include "modes/block/rollball/rules/TileCodes.h"
#include "tests/modes/block/rollball/rules/RollBallFixtures.h"

namespace {

using namespace rollball;

void ExpectNear(Vec2 a, Vec2 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}

TEST(BallRun, ATilesPointsRunFromEndToEndOfItsTrack) {
    // A template 103 wide: r = 50. Scale 2 across, 3 down shows which scale each part takes.
    const Vec2 c{10, 20}, s{2, 3};
    struct Case {
        int code;
        std::vector<Vec2> points;
    };
    const Case cases[] = {
        {1, {c, c + Vec2{0, 100}}},                       // start terminal open at the top: centre to the top
        {2, {c, c + Vec2{100, 0}}},                       // open on the right
        {7, {c, c + Vec2{0, -100}}},                      // end terminal open at the bottom
        {8, {c, c + Vec2{-100, 0}}},                      // open on the left
        {9, {c + Vec2{0, 150}, c - Vec2{0, 150}}},        // top to bottom
        {17, {c + Vec2{-150, 0}, c + Vec2{150, 0}}},      // left to right (the picture turned a quarter)
        {11, {c + Vec2{0, 150}, c, c + Vec2{100, 0}}},    // top, centre, right
        {12, {c + Vec2{150, 0}, c, c + Vec2{0, -100}}},   // right, centre, bottom
        {20, {c + Vec2{0, -150}, c, c + Vec2{-100, 0}}},  // bottom, centre, left
        {14, {c + Vec2{-150, 0}, c, c + Vec2{0, 100}}},   // left, centre, top
        {15, {c, c}},
        {22, {c, c}},
        {0, {c, c}},
        {23, {c, c}},
    };
    for (const Case& k : cases) {
        const auto points = TilePoints(k.code, c, s, LookOf(k.code).rotation, 103);
        ASSERT_EQ(points.size(), k.points.size()) << k.code;
        for (size_t i = 0; i < points.size(); ++i)
            ExpectNear(points[i], k.points[i],
                       "code " + std::to_string(k.code) + " point " + std::to_string(i));
    }
}

TEST(BallRun, ATileEnteredFromTheEndItsPointsFinishOnRunsBackwards) {
    // Cell 5 of a 4-wide board; its neighbours are 1 above, 9 below, 4 left and 6 right.
    struct Case {
        int code;
        int previous;
        bool backwards;
    };
    const Case cases[] = {
        {9, 1, false},  {9, 9, true},  {16, 9, true}, {10, 4, false}, {10, 6, true}, {17, 6, true},
        {11, 1, false}, {11, 6, true}, {18, 6, true}, {12, 6, false}, {12, 9, true}, {19, 9, true},
        {13, 9, false}, {13, 4, true}, {20, 4, true}, {14, 4, false}, {14, 1, true}, {21, 1, true},
    };
    for (const Case& k : cases)
        EXPECT_EQ(RunsBackwards(k.code, 5, k.previous), k.backwards)
            << "code " << k.code << " from cell " << k.previous;
}

TEST(BallRun, ThroughABendJoiningLeftAndTopEnteredFromTheTop) {
    // The tile on cell 4 of 3 x 3, the ball coming down from cell 1: from the top end to the left
    // one, passing near the centre.
    const Vec2 c{0, 0};
    const auto points = TilePoints(14, c, {1, 1}, LookOf(14).rotation, 103);
    const auto legs = BallLegs({{{0, 100}, {0, 50}}, points, {{-50, 0}, {-100, 0}}}, {3, 14, 6}, {1, 4, 3});
    ASSERT_EQ(legs.size(), 3u);
    ExpectNear(legs[1].points.front(), {0, 50}, "enters at the top");
    ExpectNear(legs[1].points.back(), {-50, 0}, "leaves on the left");
    BallRun run({legs[1]});
    ExpectNear(run.Frame(0.1f), {0, 50}, "the first frame is at the start");
    const Vec2 half = run.Frame(0.1f);
    ExpectNear(half, QuadraticPoint(0.5f, {0, 50}, c, {-50, 0}), "halfway on the curve");
    EXPECT_LT(std::hypot(half.x, half.y), 20) << "near the centre";
    ExpectNear(run.Frame(0.1f), {-50, 0}, "the end");
    EXPECT_TRUE(run.Finished());
}

TEST(BallRun, StartThreeTilesAndEndTakeEightTenthsOfASecond) {
    // Start, three straights and the end along the top row.
    const auto level = rollballtest::Level(5, {2, 10, 10, 0, 8, 15, 15, 15, 10, 15}, {0, 1, 2, 3, 4});
    RollBallBoard board;
    ASSERT_TRUE(board.Start(level, rollballtest::Geometry(level)));
    ASSERT_TRUE(board.Apply({8, MoveDirection::up}));
    ASSERT_TRUE(board.SlideEnded());
    const auto legs = board.BallLegs(100);
    ASSERT_EQ(legs.size(), 5u);
    EXPECT_EQ(legs.front().duration, 0.1f);
    EXPECT_EQ(legs[2].duration, 0.2f);
    EXPECT_EQ(legs.back().duration, 0.1f);

    for (const float dt : {1 / 60.f, 1 / 30.f, 0.05f}) {
        BallRun run(legs);
        Vec2 at;
        int frames = 0;
        float lastX = -1e9f;
        while (!run.Finished() && frames < 1000) {
            at = run.Frame(dt);
            EXPECT_GE(at.x, lastX) << "the ball only rolls on";
            lastX = at.x;
            ++frames;
        }
        // Each leg ends on the frame after its time is up: at most a frame late per leg.
        EXPECT_GE(run.Elapsed(), 0.8f - 1e-4f) << dt;
        EXPECT_LE(run.Elapsed(), 0.8f + 5 * dt) << dt;
        ExpectNear(at, legs.back().points.back(), "the ball rests on the end's centre");
    }
}

TEST(BallRun, ALegWhoseTimeIsUpHandsOverInTheSameFrame) {
    BallRun run({{{{0, 0}, {10, 0}}, 0.1f}, {{{10, 0}, {10, 10}}, 0.1f}});
    ExpectNear(run.Frame(0.06f), {0, 0}, "frame 1");
    ExpectNear(run.Frame(0.06f), {6, 0}, "frame 2");
    // The first leg's time is up: the second begins at its start in this frame.
    ExpectNear(run.Frame(0.06f), {10, 0}, "frame 3");
    ExpectNear(run.Frame(0.06f), {10, 6}, "frame 4");
    EXPECT_FALSE(run.Finished());
    ExpectNear(run.Frame(0.06f), {10, 10}, "frame 5");
    EXPECT_TRUE(run.Finished());
    ExpectNear(run.Frame(0.06f), {10, 10}, "after the run");
}

}  // namespace
