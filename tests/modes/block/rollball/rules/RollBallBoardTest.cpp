// The board's rules: touching and swiping a tile, slides one at a time, the undo layouts and
// restart, the win and the hint, on small levels.
#include <gtest/gtest.h>

#include "modes/block/rollball/rules/RollBallBoard.h"
#include "tests/modes/block/rollball/rules/RollBallFixtures.h"

namespace {

using namespace rollball;
using D = MoveDirection;
using rollballtest::Geometry;
using rollballtest::Level;

// A loose straight (id 3) on the bottom row beside an empty cell; the top row's track is closed by
// a fixed blank, so no slide ever wins.
RollBallLevelModel Shuttle() {
    return Level(3,
                 {2, 15, 8,  //
                  10, 0, 15},
                 {0, 1, 2});
}

class Board : public ::testing::Test {
protected:
    void Begin(const RollBallLevelModel& level, bool tutorial = false) {
        ASSERT_TRUE(board.Start(level, Geometry(level), tutorial));
        board.TakeEvents();
    }
    // A whole slide: started by its value, its picture arrived.
    bool SlideAll(int id, D d) {
        if (!board.Apply({id, d})) return false;
        board.SlideEnded();
        return true;
    }
    // A touch on the tile's cell centre and a swipe of `by` units, over one frame.
    std::optional<Slide> Swipe(int id, Vec2 by) {
        const Vec2 at = board.geometry().CellCentre(board.PosOf(id));
        if (!board.TouchDown(id, at)) return std::nullopt;
        return board.SwipeFrame(at + by);
    }

    RollBallBoard board;
};

TEST_F(Board, ALevelStartsWithItsTilesOnTheirCellsAndTellsTheView) {
    const auto level = Shuttle();
    ASSERT_TRUE(board.Start(level, Geometry(level), true));
    EXPECT_EQ(board.TakeEvents(),
              (std::vector<RollBallEvent>{modes::NewbieTip{NewBieState::TIP_1}, modes::UndoAvailable{false},
                                          HintHidden{}, LayoutPlaced{}}));
    EXPECT_EQ(board.layout(), (RollBallBoard::Layout{0, 1, 2, 3, -1, 5}));
    EXPECT_EQ(board.TileIds(), (std::vector<int>{0, 1, 2, 3, 5}));
    EXPECT_EQ(board.CodeOf(3), 10);
    EXPECT_EQ(board.CodeOf(4), 0);
    EXPECT_EQ(board.currentID(), -1);
    EXPECT_FLOAT_EQ(board.DetectionDistance(), 50.f);  // half of a 100-unit pitch

    ASSERT_TRUE(board.Start(level, Geometry(level), false));
    EXPECT_EQ(board.TakeEvents().front(), RollBallEvent(modes::NewbieTip{NewBieState::Close}));
}

TEST_F(Board, ALevelThatIsNotWellFormedLeavesTheBoardEmptyAndSilent) {
    auto level = rollballtest::SlideFourUp();
    level.data[0] = 0;  // the first cell of the solution holds no tile
    EXPECT_FALSE(board.Start(level, Geometry(level)));
    EXPECT_FALSE(board.Playable());
    EXPECT_TRUE(board.TakeEvents().empty());
    EXPECT_FALSE(board.TouchDown(4, {0, 0}));
    EXPECT_FALSE(board.Apply({4, D::up}));
    EXPECT_FALSE(board.Undo());
    EXPECT_FALSE(board.GiveTip());
}

TEST_F(Board, ATouchSelectsOnlyATileThatCanSlide) {
    Begin(Shuttle());
    struct Case {
        int id;
        bool selected;
        const char* why;
    };
    const Case cases[] = {
        {3, true, "a loose straight beside the empty cell"},
        {5, false, "a fixed blank"},
        {0, false, "a terminal"},
        {4, false, "no tile has this id"},
        {-1, false, "a negative id"},
        {99, false, "beyond the board"},
    };
    for (const Case& c : cases) {
        board.DropSelection();
        EXPECT_EQ(board.TouchDown(c.id, {1, 2}), c.selected) << c.why;
        EXPECT_EQ(board.currentID(), c.selected ? c.id : -1) << c.why;
    }
    EXPECT_EQ(board.startPos(), (Vec2{1, 2}));

    // A loose tile with no empty neighbour cannot be selected either.
    Begin(Level(3, {2, 15, 8, 10, 10, 0}, {0, 1, 2}));
    EXPECT_FALSE(board.TouchDown(3, {0, 0}));
    EXPECT_TRUE(board.TouchDown(4, {0, 0}));
}

TEST_F(Board, ASwipeMustGoFurtherThanHalfACellPitch) {
    struct Case {
        const char* name;
        Vec2 by;
        std::optional<Slide> slide;
        bool stillSelected;
    };
    // Tile 3 (a horizontal straight) has the empty cell on its right only; the pitch is 100.
    const Case cases[] = {
        {"exactly half a pitch", {50, 0}, std::nullopt, true},
        {"a little further", {50.5f, 0}, Slide{3, D::right}, false},
        {"right and a little up", {60, 30}, Slide{3, D::right}, false},
        {"a tie counts as sideways", {40, 40}, Slide{3, D::right}, false},
        {"up is blocked: the tile waits", {10, 80}, std::nullopt, true},
        {"down is off the board: the tile waits", {10, -80}, std::nullopt, true},
        {"left is off the board", {-80, 0}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        Begin(Shuttle());
        EXPECT_EQ(Swipe(3, c.by), c.slide) << c.name;
        EXPECT_EQ(board.currentID() == 3, c.stillSelected) << c.name;
        EXPECT_EQ(board.isMoving(), c.slide.has_value()) << c.name;
    }
}

TEST_F(Board, AWaitingSwipeSlidesOnceThePointerTurnsAnOpenWay) {
    Begin(Shuttle());
    const Vec2 at = board.geometry().CellCentre(3);
    ASSERT_TRUE(board.TouchDown(3, at));
    EXPECT_EQ(board.SwipeFrame(at + Vec2{0, 90}), std::nullopt);  // up: blocked
    EXPECT_EQ(board.endPos(), (at + Vec2{0, 90}));
    EXPECT_EQ(board.SwipeFrame(at + Vec2{95, 10}), (Slide{3, D::right}));
    EXPECT_EQ(board.layout(), (RollBallBoard::Layout{0, 1, 2, -1, 3, 5}));
    EXPECT_EQ(board.PosOf(3), 4);
    EXPECT_EQ(board.TakeEvents(),
              (std::vector<RollBallEvent>{modes::UndoAvailable{true}, modes::PlaySound{22}, modes::Vibrate{},
                                          SlideStarted{3, 3, 4, D::right}}));
}

TEST_F(Board, NoTouchOrACancelledOneDropsTheSelection) {
    Begin(Shuttle());
    ASSERT_TRUE(board.TouchDown(3, {0, 0}));
    EXPECT_EQ(board.SwipeFrame(std::nullopt), std::nullopt);
    EXPECT_EQ(board.currentID(), -1);
    EXPECT_EQ(board.SwipeFrame(Vec2{500, 0}), std::nullopt) << "nothing selected, nothing slides";
}

TEST_F(Board, NoSecondSlideStartsWhileATileSlides) {
    // Tile 3 slides right; a second slide of it, or any other, waits for that slide's end.
    Begin(Level(3, {2, 15, 8, 10, 0, 10}, {0, 1, 2}));
    ASSERT_TRUE(board.Apply({3, D::right}));
    board.TakeEvents();
    EXPECT_FALSE(board.Apply({3, D::left}));
    EXPECT_FALSE(board.CheckSlide({3, D::left}));
    const Vec2 at = board.geometry().CellCentre(4);
    ASSERT_TRUE(board.TouchDown(3, at)) << "a sliding tile may be touched";
    EXPECT_EQ(board.SwipeFrame(at + Vec2{-80, 0}), std::nullopt) << "the swipe waits for the slide";
    EXPECT_EQ(board.currentID(), 3);
    EXPECT_FALSE(board.Undo());
    EXPECT_FALSE(board.Restart());
    EXPECT_TRUE(board.TakeEvents().empty());

    EXPECT_FALSE(board.SlideEnded());
    EXPECT_EQ(board.SwipeFrame(at + Vec2{-80, 0}), (Slide{3, D::left})) << "and goes once it ended";
    EXPECT_EQ(board.PosOf(3), 3);
    EXPECT_FALSE(board.SlideEnded());
    EXPECT_FALSE(board.SlideEnded()) << "no slide under way";
}

TEST_F(Board, UndoKeepsNinetyNineLayoutsThenPutsTheStartBack) {
    // Three loose tiles turn round a square of four cells: twelve slides pass before a layout
    // comes again, so an undo that puts back the wrong one shows.
    Begin(Level(3,
                {2, 15, 8,    //
                 10, 10, 15,  //
                 10, 0, 15},
                {0, 1, 2}));
    std::vector<RollBallBoard::Layout> after;  // the layout after each slide, from the first
    for (int i = 0; i < 120; ++i) {
        const int gap = board.TileAt(7) < 0 ? 7 : board.TileAt(4) < 0 ? 4 : board.TileAt(3) < 0 ? 3 : 6;
        const Slide next = gap == 7   ? Slide{board.TileAt(4), D::down}
                           : gap == 4 ? Slide{board.TileAt(3), D::right}
                           : gap == 3 ? Slide{board.TileAt(6), D::up}
                                      : Slide{board.TileAt(7), D::left};
        ASSERT_TRUE(SlideAll(next.id, next.direction)) << i;
        after.push_back(board.layout());
    }
    EXPECT_NE(after[0], after[4]);
    EXPECT_EQ(board.HistorySize(), 99u);
    board.TakeEvents();
    // Undo k puts back the layout before slide 121 - k.
    for (int k = 1; k <= 99; ++k) {
        ASSERT_TRUE(board.Undo());
        EXPECT_EQ(board.layout(), after[static_cast<size_t>(119 - k)]) << "undo " << k;
    }
    EXPECT_EQ(board.TakeEvents(), std::vector<RollBallEvent>(99, LayoutPlaced{}))
        << "the undo button stays on";
    // The layouts before slide 22 are gone: the 100th undo jumps to the start.
    ASSERT_TRUE(board.Undo());
    EXPECT_EQ(board.layout(), board.defaultLayout());
    EXPECT_EQ(board.TakeEvents(), (std::vector<RollBallEvent>{LayoutPlaced{}, modes::UndoAvailable{false}}));
    EXPECT_TRUE(board.Undo()) << "and stays there";
    EXPECT_EQ(board.layout(), board.defaultLayout());
}

TEST_F(Board, RestartPutsTheStartBackAndForgetsTheUndoLayouts) {
    Begin(Shuttle());
    ASSERT_TRUE(SlideAll(3, D::right));
    ASSERT_TRUE(board.TouchDown(3, {0, 0}));
    board.TakeEvents();
    ASSERT_TRUE(board.Restart());
    EXPECT_EQ(board.layout(), board.defaultLayout());
    EXPECT_EQ(board.PosOf(3), 3);
    EXPECT_EQ(board.currentID(), -1);
    EXPECT_EQ(board.HistorySize(), 0u);
    EXPECT_EQ(board.TakeEvents(), (std::vector<RollBallEvent>{LayoutPlaced{}, modes::UndoAvailable{false}}));
}

TEST_F(Board, SlidingTileFourUpCompletesTheTrackAndWins) {
    Begin(rollballtest::SlideFourUp());
    ASSERT_TRUE(board.GiveTip());
    board.TakeEvents();
    EXPECT_EQ(Swipe(4, {0, 70}), (Slide{4, D::up}));
    EXPECT_FALSE(board.isOver()) << "the track counts once the slide arrived";
    board.TakeEvents();
    EXPECT_TRUE(board.SlideEnded());
    EXPECT_TRUE(board.isOver());
    EXPECT_EQ(board.passWay(), (std::vector<int>{0, 4, 2}));
    EXPECT_EQ(board.TakeEvents(), (std::vector<RollBallEvent>{TrackComplete{{0, 4, 2}}, HintHidden{}}));

    // After the win the board takes nothing more.
    EXPECT_FALSE(board.TouchDown(4, {0, 0}));
    EXPECT_FALSE(board.Undo());
    EXPECT_FALSE(board.Restart());
    EXPECT_FALSE(board.GiveTip());
    EXPECT_FALSE(board.Apply({4, D::down}));
    EXPECT_TRUE(board.TakeEvents().empty());
}

TEST_F(Board, TheTutorialLetsOnlyTileSixBeTouchedAndClosesItsHandOnTheWin) {
    // Tile 6 (a bend) slides up into the gap and joins the start above it to the track on the right.
    const auto level = Level(3,
                             {3, 15, 15,  //
                              0, 10, 8,   //
                              11, 12, 15},
                             {0, 3, 4, 5});
    Begin(level, true);
    EXPECT_FALSE(board.TouchDown(4, {0, 0})) << "tile 4 could slide left, but the tutorial shows tile 6";
    EXPECT_EQ(Swipe(6, {0, 80}), (Slide{6, D::up}));
    board.TakeEvents();
    EXPECT_TRUE(board.SlideEnded());
    EXPECT_EQ(board.TakeEvents(), (std::vector<RollBallEvent>{TrackComplete{{0, 6, 4, 5}}, HintHidden{},
                                                              modes::NewbieTip{NewBieState::Close}}));

    Begin(level, false);
    EXPECT_TRUE(board.TouchDown(4, {0, 0})) << "outside the tutorial every tile may be touched";
}

TEST_F(Board, TheHintShowsTheSolutionOnceALevel) {
    // Start down, bend right, straight, bend up into the end above.
    const auto level = Level(3,
                             {3, 15, 7,   //
                              0, 10, 14,  //
                              11, 15, 15},
                             {0, 3, 4, 5, 2});
    Begin(level);
    ASSERT_TRUE(board.GiveTip());
    EXPECT_TRUE(board.tipShown());
    EXPECT_EQ(board.TakeEvents(),
              (std::vector<RollBallEvent>{HintShown{{{0, 3}, {3, 11}, {4, 10}, {5, 14}, {2, 7}}}}));
    EXPECT_FALSE(board.GiveTip()) << "once a level";
    EXPECT_TRUE(board.TakeEvents().empty());
    Begin(level);
    EXPECT_TRUE(board.GiveTip()) << "a new start allows it again";
}

TEST_F(Board, TheBallsLegsRunThroughTheTilesFromTheStart) {
    Begin(rollballtest::SlideFourUp());
    ASSERT_TRUE(SlideAll(4, D::up));
    // Cells 100 units apart on a 300 x 300 board, centred on the origin; r = (100 - 3) / 2.
    const float r = 48.5f;
    const auto legs = board.BallLegs(100);
    ASSERT_EQ(legs.size(), 3u);
    EXPECT_EQ(legs[0].duration, 0.1f);
    EXPECT_NEAR(legs[0].points[0].x, -100, 1e-3);
    EXPECT_NEAR(legs[0].points[1].x, -100 + r, 1e-3) << "the start: centre to its opening on the right";
    EXPECT_EQ(legs[1].duration, 0.2f);
    EXPECT_NEAR(legs[1].points[0].x, -r, 1e-3) << "the straight, entered from the left";
    EXPECT_NEAR(legs[1].points[1].x, r, 1e-3);
    EXPECT_NEAR(legs[1].points[1].y, 100, 1e-3) << "on the top row, where tile 4 went";
    EXPECT_EQ(legs[2].duration, 0.1f);
    EXPECT_NEAR(legs[2].points[0].x, 100 - r, 1e-3) << "the end: its opening, then its centre";
    EXPECT_NEAR(legs[2].points[1].x, 100, 1e-3);
}

TEST(BoardGeometry, CellsDivideTheRectangleFromTheTopLeft) {
    const auto g = BoardGeometry::For(4, 2, 800, 300, 200, 100);
    EXPECT_FLOAT_EQ(g.wDis, 200);
    EXPECT_FLOAT_EQ(g.hDis, 150);
    EXPECT_FLOAT_EQ(g.wScale, 1);
    EXPECT_FLOAT_EQ(g.hScale, 1.5f);
    EXPECT_EQ(g.CellCentre(0), (Vec2{-300, 75}));
    EXPECT_EQ(g.CellCentre(3), (Vec2{300, 75}));
    EXPECT_EQ(g.CellCentre(5), (Vec2{-100, -75}));
    EXPECT_FLOAT_EQ(g.DetectionDistance(), 100);
    EXPECT_FLOAT_EQ(BoardGeometry::For(2, 2, 100, 100, 0, 0).wScale, 1) << "a template of no size";
}

TEST(BoardGeometry, NeighboursStayOnTheBoard) {
    struct Case {
        int cell;
        D d;
        int expected;
    };
    // 3 x 2: 0 1 2 / 3 4 5.
    const Case cases[] = {{0, D::up, -1},     {3, D::up, 0},    {0, D::down, 3},  {3, D::down, -1},
                          {2, D::right, -1},  {1, D::right, 2}, {3, D::left, -1}, {4, D::left, 3},
                          {-1, D::right, -1}, {6, D::left, -1}};
    for (const Case& c : cases) EXPECT_EQ(Neighbour(c.cell, c.d, 3, 2), c.expected) << c.cell;
}

}  // namespace
