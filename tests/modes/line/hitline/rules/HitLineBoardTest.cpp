// The hit-line board's rules: slides, painting, segments, the win, the skip, and the outline.
#include <gtest/gtest.h>

#include <algorithm>

#include "modes/line/hitline/rules/HitLineBoard.h"
#include "modes/line/hitline/rules/HitLineLevelText.h"
#include "modes/line/hitline/rules/HitLineSwipe.h"

namespace {

using hitline::HitLineBoard;
using D = HitLineInputStatus;
using B = BorderCornerStatus;
using Ints = std::vector<int>;

HitLineLevelModel Level(const std::string& text) {
    auto file = hitline::ParseLevelFile(text, "test");
    EXPECT_TRUE(file.errors.empty()) << file.errors.front();
    return file.levels.at(1);
}

// A ring of eight cells round a box, the brush at the bottom left (16):
//   .  .  .  .  .
//   .  6  7  8  .
//   . 11  #  13 .
//   . 16 17  18 .
//   .  .  .  .  .
const std::string kRing = "5,5,16\n0,0,0,0,0\n0,1,1,1,0\n0,1,-1,1,0\n0,1,1,1,0\n0,0,0,0,0\n";

// Plays the swipes, each slide run to its end; the painted cells sorted.
Ints Play(HitLineBoard& board, std::initializer_list<D> swipes) {
    for (D d : swipes) {
        if (!board.PlanSlide(d)) continue;
        board.BeginSlide(d);
        board.EndSlide();
    }
    Ints painted = board.paintedblocks();
    std::sort(painted.begin(), painted.end());
    return painted;
}

TEST(HitLineBoard, SwipeScriptsPaintCountSegmentsAndWin) {
    const struct {
        const char* what;
        std::initializer_list<D> swipes;
        Ints painted;
        int segments;
        int brush;
        bool won;
    } cases[] = {
        {"no swipe paints nothing, not even the start", {}, {}, 0, 16, false},
        {"a swipe into the frame does nothing", {D::LEFT, D::DOWN}, {}, 0, 16, false},
        {"the first slide paints its start cell", {D::UP}, {6, 11, 16}, 1, 6, false},
        {"a box stops the brush", {D::UP, D::DOWN, D::RIGHT}, {6, 11, 16, 17, 18}, 3, 18, false},
        {"round the ring wins",
         {D::UP, D::RIGHT, D::DOWN, D::LEFT},
         {6, 7, 8, 11, 13, 16, 17, 18},
         4,
         16,
         true},
        {"there and back are two segments", {D::UP, D::DOWN}, {6, 11, 16}, 2, 16, false},
        {"the same segment again adds none",
         {D::UP, D::DOWN, D::UP, D::DOWN, D::UP},
         {6, 11, 16},
         2,
         6,
         false},
    };
    for (const auto& c : cases) {
        HitLineBoard board(Level(kRing));
        EXPECT_EQ(Play(board, c.swipes), c.painted) << c.what;
        EXPECT_EQ(board.lineIndex(), c.segments) << c.what;
        EXPECT_EQ(board.brushLocal(), c.brush) << c.what;
        EXPECT_EQ(board.IsWon(), c.won) << c.what;
        EXPECT_EQ(board.isInited(), !c.won) << c.what;
        EXPECT_EQ(board.canInput(), !c.won) << c.what;
    }
}

TEST(HitLineBoard, ASlideIsPlannedAsAValueAndShutsInputUntilItEnds) {
    HitLineBoard board(Level(kRing));
    auto plan = board.PlanSlide(D::UP);
    ASSERT_TRUE(plan);
    EXPECT_EQ(*plan, (hitline::Slide{D::UP, 16, 6, 2, true, 1}));
    EXPECT_TRUE(board.paintedblocks().empty()) << "planning changes nothing";
    EXPECT_EQ(board.BeginSlide(D::UP), *plan);
    EXPECT_FALSE(board.canInput());
    EXPECT_FALSE(board.PlanSlide(D::RIGHT)) << "a swipe during a slide is dropped";
    EXPECT_EQ(board.brushLocal(), 16);
    // The win is tested at the end of a slide only: the last slide paints all, then ends.
    board.EndSlide();
    board.BeginSlide(D::RIGHT);
    board.EndSlide();
    board.BeginSlide(D::DOWN);
    board.EndSlide();
    board.BeginSlide(D::LEFT);
    EXPECT_EQ(board.paintedblocks().size(), board.paintblocks().size());
    EXPECT_TRUE(board.isInited());
    EXPECT_TRUE(board.EndSlide());
    EXPECT_FALSE(board.isInited());
    EXPECT_FALSE(board.EndSlide()) << "a finished level does not finish again";
}

TEST(HitLineBoard, SlidesTakeTheirTimeUpToACap) {
    const std::pair<int, float> cases[] = {{1, 0.035f}, {2, 0.07f},  {5, 0.175f},
                                           {9, 0.315f}, {10, 0.35f}, {13, 0.35f}};
    for (auto [cells, seconds] : cases) EXPECT_FLOAT_EQ(hitline::SlideSeconds(cells), seconds) << cells;
}

TEST(HitLineBoard, TheSkipFillsTheRowRunsAndFinishes) {
    HitLineBoard board(Level(kRing));
    Play(board, {D::UP, D::RIGHT, D::DOWN});
    auto runs = board.Skip();
    ASSERT_TRUE(runs);
    EXPECT_EQ(*runs, (std::vector<hitline::Run>{{6, 8}, {11, 11}, {13, 13}, {16, 18}}));
    EXPECT_EQ(board.lineIndex(), 4);
    EXPECT_EQ(board.paintedblocks().size(), 7u) << "the fill paints no cell";
    EXPECT_FALSE(board.isInited());
    EXPECT_FALSE(board.canInput());
    EXPECT_FALSE(board.Skip()) << "a skip after the finish is ignored";
}

TEST(HitLineBoard, ASkipDuringASlideKeepsItsEndFromReopeningInput) {
    HitLineBoard board(Level(kRing));
    Play(board, {D::UP, D::RIGHT, D::DOWN});
    board.BeginSlide(D::LEFT);  // this slide would win
    ASSERT_TRUE(board.Skip());
    EXPECT_FALSE(board.EndSlide());
    EXPECT_FALSE(board.canInput());
    EXPECT_FALSE(board.PlanSlide(D::UP));
}

TEST(HitLineBoard, AStartThatIsTheOnlyCellCanOnlyBeSkipped) {
    HitLineBoard board(Level("3,3,4\n0,0,0\n0,30,0\n0,0,0\n"));
    for (D d : {D::UP, D::DOWN, D::LEFT, D::RIGHT}) EXPECT_FALSE(board.PlanSlide(d));
    EXPECT_FALSE(board.IsWon());
    auto runs = board.Skip();
    ASSERT_TRUE(runs);
    EXPECT_EQ(*runs, (std::vector<hitline::Run>{{4, 4}}));
}

TEST(HitLineBoard, AGridWithoutItsFrameDoesNotWrapRound) {
    // Row 0 is full: a slide right along it stops at the last column instead of running on
    // into row 1.
    HitLineBoard board(Level("3,2,0\n1,1,1\n1,0,0\n"));
    auto plan = board.PlanSlide(D::RIGHT);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->to, 2);
    EXPECT_FALSE(board.PlanSlide(D::UP));
    EXPECT_EQ(board.PlanSlide(D::DOWN)->to, 3);
}

TEST(HitLineOutline, PiecesOfTheExampleLevel) {
    auto level = Level("5,4,11,1\n0,0,0,0,0\n0,18,16,20,0\n0,10,8,12,0\n0,0,0,0,0\n");
    const std::map<int, std::vector<B>> expected = {
        {6, {B::left_up_outbend, B::left_down_straight, B::up_right_straight}},
        {7, {B::up_left_straight, B::up_right_straight}},
        {8, {B::right_up_outbend, B::right_down_straight, B::up_left_straight}},
        {11, {B::left_up_straight, B::left_down_outbend, B::down_right_straight}},
        {12, {B::down_right_straight, B::down_left_straight}},
        {13, {B::right_up_straight, B::right_down_outbend, B::down_left_straight}},
    };
    EXPECT_EQ(hitline::OutlinePieces(level), expected);
}

TEST(HitLineOutline, InnerCornersAndEdgesThatRunOn) {
    // An L: 8 above 13 above 18, and 16 17 18 along the bottom.
    auto l =
        hitline::OutlinePieces(Level("5,5,16\n0,0,0,0,0\n0,0,0,22,0\n0,0,0,6,0\n0,26,24,12,0\n0,0,0,0,0\n"));
    EXPECT_EQ(l.at(13), (std::vector<B>{B::left_up_straight, B::right_up_straight, B::right_down_straight}));
    EXPECT_EQ(l.at(16), (std::vector<B>{B::left_up_outbend, B::left_down_outbend, B::down_right_straight,
                                        B::up_right_straight}));
    EXPECT_EQ(l.at(17), (std::vector<B>{B::down_right_straight, B::down_left_straight, B::up_left_straight,
                                        B::up_right_insidebend}));
    EXPECT_EQ(l.at(18), (std::vector<B>{B::right_up_straight, B::right_down_outbend, B::down_left_straight}));
    // A step: 5 above 9, and 10 beside 9.
    auto step = hitline::OutlinePieces(Level("4,4,9\n0,0,0,0\n0,22,0,0\n0,10,28,0\n0,0,0,0\n"));
    EXPECT_EQ(step.at(10), (std::vector<B>{B::right_up_outbend, B::right_down_outbend, B::down_left_straight,
                                           B::up_left_insidebend}));
    // A hook: 5 and 6 along the top, 10 below 6.
    auto hook = hitline::OutlinePieces(Level("4,4,5\n0,0,0,0\n0,26,20,0\n0,0,14,0\n0,0,0,0\n"));
    EXPECT_EQ(hook.at(10), (std::vector<B>{B::left_up_insidebend, B::left_down_outbend, B::right_up_straight,
                                           B::right_down_outbend}));
    EXPECT_EQ(hook.count(9), 0u) << "no cell, no pieces";
}

TEST(HitLineOutline, TheSegmentImageFollowsTheTailCorners) {
    const struct {
        std::vector<B> pieces;
        D dir;
        LineSprite sprite;
    } cases[] = {
        {{B::left_down_outbend, B::right_down_outbend}, D::UP, LineSprite::fourCornerLine},
        {{B::left_down_outbend}, D::UP, LineSprite::threeCornerLeft},
        {{B::right_down_outbend}, D::UP, LineSprite::threeCornerRight},
        {{B::left_up_outbend}, D::UP, LineSprite::twoCornerLine},
        {{B::right_up_outbend, B::left_up_outbend}, D::DOWN, LineSprite::fourCornerLine},
        {{B::right_up_outbend}, D::DOWN, LineSprite::threeCornerLeft},
        {{B::right_down_outbend}, D::LEFT, LineSprite::threeCornerLeft},
        {{B::right_up_outbend}, D::LEFT, LineSprite::threeCornerRight},
        {{B::left_up_outbend}, D::RIGHT, LineSprite::threeCornerLeft},
        {{B::left_down_outbend}, D::RIGHT, LineSprite::threeCornerRight},
        {{}, D::RIGHT, LineSprite::twoCornerLine},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hitline::LineSpriteFor(c.pieces, c.dir), c.sprite) << static_cast<int>(c.dir);
}

TEST(HitLineSwipe, OneSwipePerDistanceTravelledInTheMainDirection) {
    hitline::HitLineSwipe swipe;
    swipe.Began({0, 0});
    EXPECT_EQ(swipe.Moved({250, 0}), D::RIGHT) << "250 px in one move is one swipe";
    EXPECT_FALSE(swipe.Moved({340, 0})) << "counted again from 250";
    EXPECT_EQ(swipe.Moved({351, 0}), D::RIGHT);
    EXPECT_EQ(swipe.Moved({351, 120}), D::UP);
    EXPECT_EQ(swipe.Moved({351, 10}), D::DOWN);
    EXPECT_EQ(swipe.Moved({251, 10}), std::nullopt) << "exactly the distance is not more";
    EXPECT_EQ(swipe.Moved({250, 10}), D::LEFT);
    swipe.Began({0, 0});
    EXPECT_EQ(swipe.Moved({80, 80}), D::RIGHT) << "an equal diagonal counts as horizontal";
    EXPECT_EQ(swipe.Moved({0, 0}), D::LEFT);
    EXPECT_EQ(swipe.Moved({-71, 71}), D::LEFT);
}

}  // namespace
