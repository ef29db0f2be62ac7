// The hit-line board's rules: slides, painting, segments, the win, the skip, and the outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "modes/line/hitline/rules/HitLineBoard.h"
#include "modes/line/hitline/rules/HitLineLevelText.h"
#include "modes/line/hitline/rules/HitLineSwipe.h"

namespace {

using hitline::HitLineBoard;
using D = HitLineInputStatus;
using B = BorderCornerStatus;
using Ints = std::vector<int>;

// Reads the text and hands back its first level. The error text is only built when the check
// fails, so front() is not called on an empty list. A level that was left out makes value() throw,
// so a mistyped text ends the test instead of giving an odd board.
HitLineLevelModel Level(const std::string& text) {
    auto file = hitline::ParseLevelFile(text, "test");
    EXPECT_TRUE(file.errors.empty()) << file.errors.front();
    return file.levels.at(0).value();
}

// A ring of eight cells round a box, the brush at the bottom left (16):
//   .  .  .  .  .
//   .  6  7  8  .
//   . 11  #  13 .
//   . 16 17  18 .
//   .  .  .  .  .
const std::string kRing = "5,5,16\n0,0,0,0,0\n0,1,1,1,0\n0,1,-1,1,0\n0,1,1,1,0\n0,0,0,0,0\n";

// Two rows, a box at the end of the top one, the brush at the bottom left (11):
//   .  .  .  .  .
//   .  6  7  #  .
//   . 11 12 13  .
//   .  .  .  .  .
const std::string kBoxInRow = "5,4,11\n0,0,0,0,0\n0,1,1,-1,0\n0,1,1,1,0\n0,0,0,0,0\n";

// Plays the swipes, each slide run to its end; the painted cells sorted.
Ints Play(HitLineBoard& board, std::initializer_list<D> swipes) {
    // EndSlide is called only for a swipe that started a slide. Sorting makes the tables
    // independent of the order of painting. The events raised on the way stay queued, so a test
    // that checks later events empties the queue first.
    for (D d : swipes)
        if (board.Apply(d)) board.EndSlide();
    Ints painted = board.paintedblocks();
    std::sort(painted.begin(), painted.end());
    return painted;
}

using Event = hitline::HitLineEvent;
using Events = std::vector<Event>;
using hitline::HitLineSound;

// The board reports sounds as plain numbers inside an event, so the enum is cast before the
// comparison.
Event Sound(HitLineSound sound) {
    return modes::PlaySound{static_cast<int>(sound)};
}

// Cell numbers run row by row, so on a board 5 wide a step up subtracts 5. From 16 the brush
// passes 11 and reaches 6; the next cell, 1, holds 0 and stops it.
TEST(HitLineBoard, SwipeScriptsPaintCountSegmentsAndWin) {
    const struct {
        const char* what;
        std::initializer_list<D> swipes;
        Ints painted;
        // A segment is counted once for each pair of ends in a given direction: 16 to 6 and 6 to
        // 16 are two, and repeating either adds nothing.
        int segments;
        int brush;
        bool won;
        // A case that names no level plays on the ring. The member is a reference, so it must be
        // bound to a string that outlives the table.
        const std::string& level = kRing;
    } cases[] = {
        {"no swipe paints nothing, not even the start", {}, {}, 0, 16, false},
        {"a swipe into the frame does nothing", {D::LEFT, D::DOWN}, {}, 0, 16, false},
        {"the first slide paints its start cell", {D::UP}, {6, 11, 16}, 1, 6, false},
        // Up to 6, then right: 7, and the box at 8 stops the brush there.
        {"a box stops the brush", {D::UP, D::RIGHT}, {6, 7, 11}, 2, 7, false, kBoxInRow},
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
        HitLineBoard board(Level(c.level));
        EXPECT_EQ(Play(board, c.swipes), c.painted) << c.what;
        EXPECT_EQ(board.lineIndex(), c.segments) << c.what;
        EXPECT_EQ(board.brushLocal(), c.brush) << c.what;
        EXPECT_EQ(board.Solved(), c.won) << c.what;
        // Winning closes the board as well as its input, while a refused swipe or an ended slide
        // leaves both open.
        EXPECT_EQ(board.isInited(), !c.won) << c.what;
        EXPECT_EQ(board.canInput(), !c.won) << c.what;
    }
}

TEST(HitLineBoard, ASlideIsCheckedAsAValueAndShutsInputUntilItEnds) {
    HitLineBoard board(Level(kRing));
    auto plan = board.PlanSlide(D::UP);
    ASSERT_TRUE(plan);
    // From 16 to 6 is two rows of five, hence 2 cells, and the closing 1 is the segment count this
    // slide brings.
    EXPECT_EQ(*plan, (hitline::Slide{D::UP, 16, 6, 2, true, 1}));
    EXPECT_TRUE(board.paintedblocks().empty()) << "planning changes nothing";
    // The queue is emptied so that the last event below can only come from the Apply that follows.
    board.TakeEvents();
    EXPECT_TRUE(board.Apply(D::UP));
    EXPECT_EQ(board.TakeEvents().back(), Event(hitline::SlideStarted{*plan}))
        << "the slide applied is the one planned";
    EXPECT_FALSE(board.canInput());
    EXPECT_FALSE(board.PlanSlide(D::RIGHT)) << "a swipe during a slide is dropped";
    EXPECT_FALSE(board.Apply(D::RIGHT));
    EXPECT_TRUE(board.TakeEvents().empty()) << "not even its sound";
    // The brush keeps its old cell until EndSlide, although the slide to 6 has been accepted.
    EXPECT_EQ(board.brushLocal(), 16);
    // The win is tested at the end of a slide only: the last slide paints all, then ends.
    board.EndSlide();
    for (D d : {D::RIGHT, D::DOWN}) {
        board.Apply(d);
        board.EndSlide();
    }
    // Three slides have painted all but 17. Apply paints it at once, so Solved is true while the
    // slide still runs, but the board stays open until EndSlide reports the win.
    board.Apply(D::LEFT);
    EXPECT_TRUE(board.Solved());
    EXPECT_TRUE(board.isInited());
    EXPECT_TRUE(board.EndSlide());
    EXPECT_FALSE(board.isInited());
    EXPECT_FALSE(board.EndSlide()) << "a finished level does not finish again";
    EXPECT_FALSE(board.Apply(D::UP)) << "nor takes a swipe";
}

// What the view is told, step by step, on a level that shows the beginner hint: every swipe while
// input is open plays its sound and turns the brush; a slide is started, then ended with a
// vibration; the first right swipe closes the hint; the last slide's end wins.
TEST(HitLineBoard, RaisesWhatTheViewShowsInOrder) {
    // These wrap one board call each, so that a table row can hold an action. The direction is
    // captured by value because the lambda outlives the call that made it.
    const auto apply = [](D d) { return [d](HitLineBoard& b) { b.Apply(d); }; };
    const auto end = [](HitLineBoard& b) { b.EndSlide(); };
    const Event fill = Sound(HitLineSound::Fill);
    using hitline::BrushTurned;
    using hitline::Slide;
    using hitline::SlideStarted;
    // Each row depends on the board left by the rows before it, so rows cannot be reordered or
    // dropped. The lists are compared whole: an extra event fails as much as a missing one, and an
    // empty list means silence.
    const struct {
        const char* what;
        std::function<void(HitLineBoard&)> act;
        Events events;
    } steps[] = {
        {"into the frame", apply(D::LEFT), {fill, BrushTurned{D::LEFT}}},
        {"up the left side",
         apply(D::UP),
         {fill, BrushTurned{D::UP}, SlideStarted{Slide{D::UP, 16, 6, 2, true, 1}}}},
        {"during the slide", apply(D::RIGHT), {}},
        {"the slide's end", end, {modes::Vibrate{}}},
        {"the first right swipe",
         apply(D::RIGHT),
         {fill, BrushTurned{D::RIGHT}, SlideStarted{Slide{D::RIGHT, 6, 8, 2, true, 2}},
          modes::NewbieTip{NewBieState::Close}}},
        {"", end, {modes::Vibrate{}}},
        {"down the right side",
         apply(D::DOWN),
         {fill, BrushTurned{D::DOWN}, SlideStarted{Slide{D::DOWN, 8, 18, 2, true, 3}}}},
        {"", end, {modes::Vibrate{}}},
        {"back to the start",
         apply(D::LEFT),
         {fill, BrushTurned{D::LEFT}, SlideStarted{Slide{D::LEFT, 18, 16, 2, true, 4}}}},
        {"the winning end", end, {modes::Vibrate{}, Sound(HitLineSound::FinishLine), modes::Won{}}},
        {"a swipe after the win", apply(D::UP), {}},
    };
    // The second argument asks for the hint. The constructor itself raises the Play event, so it
    // has to be taken before the first step is compared.
    HitLineBoard board(Level(kRing), true);
    EXPECT_EQ(board.TakeEvents(), Events{modes::NewbieTip{NewBieState::Play}});
    for (const auto& step : steps) {
        step.act(board);
        EXPECT_EQ(board.TakeEvents(), step.events) << step.what;
    }
}

TEST(HitLineBoard, TheHintClosesOnTheFirstRightSwipeEvenOneThatCannotMove) {
    // Cell 4 is the only cell of a 3 by 3 grid, so no swipe can start a slide and the hint is
    // tested apart from movement.
    const std::string lone = "3,3,4\n0,0,0\n0,30,0\n0,0,0\n";
    const Events swipeRight = {Sound(HitLineSound::Fill), hitline::BrushTurned{D::RIGHT}};
    // A refused swipe still sounds and turns the brush. Only the first right swipe adds the Close
    // event, and only when the hint was showing.
    Events closing = swipeRight;
    closing.push_back(modes::NewbieTip{NewBieState::Close});
    const struct {
        const char* what;
        bool tip;
        Events start, first, second;
    } cases[] = {
        {"shown", true, {modes::NewbieTip{NewBieState::Play}}, closing, swipeRight},
        {"not shown", false, {modes::NewbieTip{NewBieState::Close}}, swipeRight, swipeRight},
    };
    for (const auto& c : cases) {
        HitLineBoard board(Level(lone), c.tip);
        EXPECT_EQ(board.needNewbieTip(), c.tip) << c.what;
        EXPECT_EQ(board.TakeEvents(), c.start) << c.what;
        EXPECT_FALSE(board.Apply(D::RIGHT)) << c.what;
        EXPECT_EQ(board.TakeEvents(), c.first) << c.what;
        EXPECT_FALSE(board.needNewbieTip()) << c.what;
        board.Apply(D::RIGHT);
        EXPECT_EQ(board.TakeEvents(), c.second) << c.what;
    }
}

// Each cell takes 0.035 seconds up to ten cells. Nine give 0.315 and ten give 0.35; thirteen would
// give 0.455 but stay at 0.35.
TEST(HitLineBoard, SlidesTakeTheirTimeUpToACap) {
    const std::pair<int, float> cases[] = {{1, 0.035f}, {2, 0.07f},  {5, 0.175f},
                                           {9, 0.315f}, {10, 0.35f}, {13, 0.35f}};
    for (auto [cells, seconds] : cases) EXPECT_FLOAT_EQ(hitline::SlideSeconds(cells), seconds) << cells;
}

TEST(HitLineBoard, TheSkipFillsTheRowRunsAndFinishes) {
    HitLineBoard board(Level(kRing));
    Play(board, {D::UP, D::RIGHT, D::DOWN});
    board.TakeEvents();
    // The runs are cut at gaps in each row: 6 to 8 is whole, the box at 12 splits the middle row
    // into 11 and 13, and 16 to 18 is whole. A single cell is a run with equal ends.
    ASSERT_TRUE(board.Skip());
    EXPECT_EQ(board.TakeEvents(), (Events{hitline::RowsFilled{{{6, 8}, {11, 11}, {13, 13}, {16, 18}}},
                                          Sound(HitLineSound::FinishLine), modes::Won{}}));
    EXPECT_EQ(board.lineIndex(), 4);
    // Cell 17 is still unpainted, so the win comes from the skip itself and not from a full board.
    EXPECT_EQ(board.paintedblocks().size(), 7u) << "the fill paints no cell";
    EXPECT_FALSE(board.isInited());
    EXPECT_FALSE(board.canInput());
    EXPECT_FALSE(board.Skip()) << "a skip after the finish is ignored";
    EXPECT_TRUE(board.TakeEvents().empty());
}

TEST(HitLineBoard, ASkipDuringASlideKeepsItsEndFromReopeningInput) {
    HitLineBoard board(Level(kRing));
    Play(board, {D::UP, D::RIGHT, D::DOWN});
    // This slide paints 17, the last open cell, so its end would raise the win if the skip did not
    // come first.
    ASSERT_TRUE(board.Apply(D::LEFT));  // this slide would win
    ASSERT_TRUE(board.Skip());
    board.TakeEvents();
    // EndSlide may still arrive for the slide that was running when the level was skipped, and it
    // must then change nothing.
    EXPECT_FALSE(board.EndSlide());
    EXPECT_TRUE(board.TakeEvents().empty()) << "no vibration, no second win";
    EXPECT_FALSE(board.canInput());
    EXPECT_FALSE(board.PlanSlide(D::UP));
}

TEST(HitLineBoard, AStartThatIsTheOnlyCellCanOnlyBeSkipped) {
    HitLineBoard board(Level("3,3,4\n0,0,0\n0,30,0\n0,0,0\n"));
    // A refused swipe must not shut input, or the board would wait for the end of a slide that
    // never began.
    for (D d : {D::UP, D::DOWN, D::LEFT, D::RIGHT}) EXPECT_FALSE(board.Apply(d));
    EXPECT_TRUE(board.canInput());
    // The start cell is painted only by a slide that leaves it. None can here, so the board never
    // counts as solved.
    EXPECT_FALSE(board.Solved());
    // The four refused swipes queued their sounds and turns; they are dropped so that the first
    // event below is the fill.
    board.TakeEvents();
    ASSERT_TRUE(board.Skip());
    EXPECT_EQ(board.TakeEvents().front(), Event(hitline::RowsFilled{{{4, 4}}}));
}

TEST(HitLineBoard, AGridWithoutItsFrameDoesNotWrapRound) {
    // Row 0 is full: a slide right along it stops at the last column instead of running on
    // into row 1.
    HitLineBoard board(Level("3,2,0\n1,1,1\n1,0,0\n"));
    auto plan = board.PlanSlide(D::RIGHT);
    ASSERT_TRUE(plan);
    // Cell 3 follows 2 in the flat list and is paintable, so only a check on the column keeps the
    // slide in row 0.
    EXPECT_EQ(plan->to, 2);
    // A step up from 0 leaves the grid, and the plan is then empty instead of a slide of no
    // length.
    EXPECT_FALSE(board.PlanSlide(D::UP));
    EXPECT_EQ(board.PlanSlide(D::DOWN)->to, 3);
}

// Cells are keyed by their index and cells without paint have no key. The pieces are compared in
// order, so a change in the order they are collected in fails too. Cell 7 has neighbours on both
// sides and below, so only its top edge is drawn, in two halves.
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
    // Cell 13 has no piece for the lower half of its left edge: the inner corner there belongs to
    // 17, below and to the left, which lists it as up_right_insidebend.
    EXPECT_EQ(l.at(13), (std::vector<B>{B::left_up_straight, B::right_up_straight, B::right_down_straight}));
    EXPECT_EQ(l.at(16), (std::vector<B>{B::left_up_outbend, B::left_down_outbend, B::down_right_straight,
                                        B::up_right_straight}));
    EXPECT_EQ(l.at(17), (std::vector<B>{B::down_right_straight, B::down_left_straight, B::up_left_straight,
                                        B::up_right_insidebend}));
    EXPECT_EQ(l.at(18), (std::vector<B>{B::right_up_straight, B::right_down_outbend, B::down_left_straight}));
    // A step: 5 above 9, and 10 beside 9.
    auto step = hitline::OutlinePieces(Level("4,4,9\n0,0,0,0\n0,22,0,0\n0,10,28,0\n0,0,0,0\n"));
    // Here 10 carries the inner corner itself, on the upper left where 5 stands diagonally above
    // it.
    EXPECT_EQ(step.at(10), (std::vector<B>{B::right_up_outbend, B::right_down_outbend, B::down_left_straight,
                                           B::up_left_insidebend}));
    // A hook: 5 and 6 along the top, 10 below 6.
    auto hook = hitline::OutlinePieces(Level("4,4,5\n0,0,0,0\n0,26,20,0\n0,0,14,0\n0,0,0,0\n"));
    EXPECT_EQ(hook.at(10), (std::vector<B>{B::left_up_insidebend, B::left_down_outbend, B::right_up_straight,
                                           B::right_down_outbend}));
    EXPECT_EQ(hook.count(9), 0u) << "no cell, no pieces";
    // 5's bottom edge turns down round the inner corner, where 10 below-right faces outside left.
    EXPECT_EQ(hook.at(5),
              (std::vector<B>{B::left_up_outbend, B::left_down_outbend, B::down, B::up_right_straight}));
}

// Only the corners at the end the slide leaves count: the lower ones for a slide up, the upper
// ones for a slide down. Two give the four-corner image, one a three-corner image and none the
// two-corner image, so left_up_outbend is ignored for UP. Left and right are seen along the
// direction of travel, which is why right_up_outbend is the left corner for DOWN.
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

// A swipe needs more than 100 px from the last counted point, and that point moves to the finger
// each time a swipe is counted. From 250, a move to 340 is only 90, while 351 is 101.
TEST(HitLineSwipe, OneSwipePerDistanceTravelledInTheMainDirection) {
    hitline::HitLineSwipe swipe;
    swipe.Began({0, 0});
    EXPECT_EQ(swipe.Moved({250, 0}), D::RIGHT) << "250 px in one move is one swipe";
    EXPECT_FALSE(swipe.Moved({340, 0})) << "counted again from 250";
    EXPECT_EQ(swipe.Moved({351, 0}), D::RIGHT);
    // Y grows upwards, so 0 to 120 is UP and 120 to 10 is DOWN.
    EXPECT_EQ(swipe.Moved({351, 120}), D::UP);
    EXPECT_EQ(swipe.Moved({351, 10}), D::DOWN);
    EXPECT_EQ(swipe.Moved({251, 10}), std::nullopt) << "exactly the distance is not more";
    // The refused move to 251 did not shift the counting point: 250 is measured from 351 and makes
    // 101.
    EXPECT_EQ(swipe.Moved({250, 10}), D::LEFT);
    swipe.Began({0, 0});
    // The distance is the straight line, not the larger axis: 80 and 80 give about 113, although
    // neither alone passes 100.
    EXPECT_EQ(swipe.Moved({80, 80}), D::RIGHT) << "an equal diagonal counts as horizontal";
    EXPECT_EQ(swipe.Moved({0, 0}), D::LEFT);
    // 71 and 71 give about 100.4, just enough, and the tie again goes to the horizontal direction.
    EXPECT_EQ(swipe.Moved({-71, 71}), D::LEFT);
}

}  // namespace
