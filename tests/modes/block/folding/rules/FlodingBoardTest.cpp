// The fold rules: where a group lands and when it may, the swipe, the turn, undo (also in the
// middle of a turn), restart, the one hint, the lesson, the dead end and the win.
#include <gtest/gtest.h>

#include "tests/modes/block/folding/rules/FoldingTestBoard.h"

namespace {

using namespace foldingtest;
using modes::PlaySound;
using modes::Redraw;
using modes::UndoAvailable;
using modes::Vibrate;
using modes::Won;

// Rows 2 and 3 of two columns are red; the cells above and below are red targets.
constexpr const char* kTall = "6,2,R_t#R_t#R_t#R_t#R#R#R#R#R_t#R_t#R_t#R_t";
// A red centre with red targets all round.
constexpr const char* kCross = "3,3,R_t#R_t#R_t#R_t#R#R_t#R_t#R_t#R_t";

TEST(FlodingFold, AGroupLandsMirroredAcrossItsOuterEdgeOnGreyCellsOnly) {
    struct Case {
        const char* level;
        Dir dir;
        Ints lands;  // the targets in the group's order; empty: refused
    };
    const Case cases[] = {
        {kTall, kUp, {2, 3, 0, 1}},      // rows 2, 3 onto rows 1, 0
        {kTall, kDown, {10, 11, 8, 9}},  // onto rows 5, 4
        {kTall, kLeft, {}},              // off the grid
        {kTall, kRight, {}},
        {"6,2,R_t#Nil#R_t#R_t#R#R#R#R#R_t#R_t#R_t#R_t", kUp, {}},  // a brick in the way
        {"6,2,R_t#G#R_t#R_t#R#R#R#R#R_t#R_t#R_t#R_t", kUp, {}},    // a coloured cell
        {"6,2,R_t#G#R_t#R_t#R#R#R#R#R_t#R_t#R_t#R_t", kDown, {10, 11, 8, 9}},
        {"5,2,R_t#R_t#R_t#R_t#R#R#R#R#R_t#R_t", kDown, {}},  // row 5 is off the grid
        // The same across columns.
        {"2,6,R_t#R_t#R#R#R_t#R_t#R_t#R_t#R#R#R_t#R_t", kLeft, {1, 0, 7, 6}},
        {"2,6,R_t#R_t#R#R#R_t#R_t#R_t#R_t#R#R#R_t#R_t", kRight, {5, 4, 11, 10}},
        {"2,6,R_t#R_t#R#R#R_t#B#R_t#R_t#R#R#R_t#R_t", kRight, {}},
        // Only the chosen colour folds; the others are in its way like bricks.
        {"1,4,G_t#G#R#R_t", kLeft, {0}},
        {"1,4,G_t#G#R#R_t", kRight, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " " + DirName(c.dir));
        TestBoard board(c.level);
        const int pick = c.level == std::string("1,4,G_t#G#R#R_t") ? 1 : board.CellsOf("R").front();
        ASSERT_TRUE(board.ChooseColor(pick));
        const Grid before = board.grid();
        EXPECT_EQ(board.MoveFlodingBlocksByKind(c.dir), !c.lands.empty());
        if (c.lands.empty()) {
            EXPECT_FALSE(board.Turning());
            EXPECT_TRUE(board.Records().empty());
            EXPECT_TRUE(board.TakeEvents().empty());
            continue;
        }
        ASSERT_EQ(board.Records().size(), 1u);
        EXPECT_EQ(board.Records()[0].m_listToBlockList, c.lands);
        EXPECT_EQ(board.Records()[0].m_emFromDir, Opposite(c.dir));
        // The cells take the colour when the turn ends, not before.
        EXPECT_EQ(board.grid().cells, before.cells);
        board.RunTurn();
        for (int cell : c.lands) EXPECT_EQ(board.ColorAt(cell), board.ColorAt(pick)) << cell;
    }
}

TEST(FlodingSwipe, MoreThanAHundredUnitsFoldsInTheMainDirection) {
    struct Case {
        float dx, dy;
        int lands;  // -1: no fold
    };
    const Case cases[] = {
        {100, 0, -1},  {101, 0, 5},        {-101, 0, 3}, {0, 101, 1},
        {0, -101, 7},  {0, 100, -1},       {71, 71, 5},  // a tie is horizontal
        {-71, -71, 3}, {70.7f, 70.7f, -1}, {60, -90, 7}, {-90, 60, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        TestBoard board(kCross);
        board.ChooseColor(4);
        board.TouchBegan({300, 300});
        board.TouchMoved({300 + c.dx, 300 + c.dy});
        if (c.lands < 0) {
            EXPECT_TRUE(board.Records().empty());
            continue;
        }
        ASSERT_EQ(board.Records().size(), 1u);
        EXPECT_EQ(board.Records()[0].m_listToBlockList, Ints{c.lands});
    }
}

TEST(FlodingSwipe, WithoutAChosenColourASwipeDoesNothing) {
    TestBoard board(kCross);
    board.Swipe(kRight, 150);
    EXPECT_TRUE(board.Records().empty());
    EXPECT_TRUE(board.events.empty());
}

TEST(FlodingSwipe, ALongSwipeFoldsAgainOnlyAfterTheTurnFromWhereTheFirstFoldWasTriggered) {
    TestBoard board("1,4,R#R_t#R_t#R_t");
    board.ChooseColor(0);
    board.TouchBegan({0, 0});
    board.TouchMoved({150, 0});
    ASSERT_EQ(board.Records().size(), 1u);
    board.TouchMoved({400, 0});  // during the turn: not even kept
    EXPECT_EQ(board.Records().size(), 1u);
    board.RunTurn();
    board.TouchMoved({240, 0});  // 90 from the trigger point
    EXPECT_EQ(board.Records().size(), 1u);
    board.TouchMoved({251, 0});
    ASSERT_EQ(board.Records().size(), 2u);
    EXPECT_EQ(board.Records()[1].m_listToBlockList, (Ints{3, 2}));
}

TEST(FlodingTurn, ASwipeRightOfOneRedCellWinsAfterTheTurn) {
    TestBoard board("1,2,R#R_t");
    board.ChooseColor(0);
    board.Swipe(kRight, 101);
    const TurnStarted* turn = Find<TurnStarted>(board.events);
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(*turn, (TurnStarted{{0}, {ColourOf("R")}, kRight, 0}));
    EXPECT_TRUE(board.IsFolding());
    EXPECT_FALSE(board.Solved());
    // The first step came with the swipe; the effects at the tenth of the steps after it, the
    // end at the twentieth (0.4 s).
    int steps = 0;
    while (!Find<Vibrate>(board.events) && steps < 100) {
        board.TurnStep();
        board.Keep();
        ++steps;
    }
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(Count<PlaySound>(board.events), 1);
    EXPECT_EQ(*Find<PlaySound>(board.events), PlaySound{kFoldSound});
    EXPECT_EQ(*Find<Burst>(board.events), (Burst{{1}, ColourOf("R")}));
    EXPECT_EQ(board.ColorNameAt(1), "Gray");
    EXPECT_EQ(board.RunTurn(), 10);
    EXPECT_FLOAT_EQ(board.TurnAngle(), 180);
    EXPECT_TRUE(board.Solved());
    EXPECT_FALSE(board.Turning());
    EXPECT_EQ(board.ColorNameAt(1), "R");
    EXPECT_EQ(Count<Won>(board.events), 1);
    EXPECT_EQ(Find<WinCells>(board.events)->cells, (Ints{0, 1}));
    EXPECT_EQ(Count<DeadEnd>(board.events), 0);
    // A won board takes nothing more.
    board.events.clear();
    EXPECT_FALSE(board.ChooseColor(0));
    EXPECT_FALSE(board.ReturnToLastStep());
    EXPECT_FALSE(board.ResetGameToBegeining());
    EXPECT_FALSE(board.GameTip());
    board.Swipe(kLeft, 150);
    EXPECT_TRUE(board.events.empty());
}

TEST(FlodingTurn, TheWinIgnoresTheColoursTargetsAskFor) {
    TestBoard board("1,2,R#G_t");
    EXPECT_TRUE(board.Fold(0, kRight));
    EXPECT_TRUE(board.Solved());
}

TEST(FlodingTurn, AFoldThatLeavesNoFoldShowsTheDeadEnd) {
    // After the first fold the last grey cell is out of every fold's reach.
    TestBoard stuck("1,3,R#R_t#R_t");
    ASSERT_TRUE(stuck.Fold(0, kRight));
    EXPECT_EQ(Count<DeadEnd>(stuck.events), 1);
    EXPECT_FALSE(stuck.Solved());
    // Play goes on: undo is open.
    EXPECT_TRUE(stuck.ReturnToLastStep());
    TestBoard open("1,4,R#R_t#R_t#R_t");
    ASSERT_TRUE(open.Fold(0, kRight));
    EXPECT_EQ(Count<DeadEnd>(open.events), 0);
}

TEST(FlodingChoice, OnlyAColouredCellChoosesAndNotDuringATurn) {
    TestBoard board("1,5,R#R_t#Nil#G#G_t");
    EXPECT_TRUE(board.ChooseColor(0));
    EXPECT_FALSE(board.ChooseColor(1));  // grey
    EXPECT_FALSE(board.ChooseColor(2));  // a brick
    EXPECT_EQ(board.Chosen(), ColourOf("R"));
    board.Swipe(kRight, 150);
    EXPECT_FALSE(board.ChooseColor(3));
    EXPECT_EQ(board.Chosen(), ColourOf("R"));
    board.RunTurn();
    // A covered target is of its colour now, and the choice stays for the next swipe.
    EXPECT_TRUE(board.ChooseColor(3));
    EXPECT_TRUE(board.ChooseColor(1));
    EXPECT_EQ(board.Chosen(), ColourOf("R"));
}

TEST(FlodingUndo, DuringATurnTheFoldGoesBackAndItsTargetsStayGrey) {
    TestBoard board("1,2,R#R_t");
    board.ChooseColor(0);
    board.Swipe(kRight, 150);
    for (int i = 0; i < 5; ++i) board.TurnStep();
    const float turned = board.TurnAngle();
    EXPECT_GT(turned, 90);
    board.events.clear();
    board.Keep();
    ASSERT_TRUE(board.ReturnToLastStep());
    EXPECT_TRUE(board.IsReversing());
    EXPECT_FALSE(board.ReturnToLastStep());  // it is going back already
    while (board.Turning()) {
        board.TurnStep();
        EXPECT_EQ(board.ColorNameAt(1), "Gray");
        EXPECT_LT(board.TurnAngle(), turned);
    }
    board.Keep();
    EXPECT_FLOAT_EQ(board.TurnAngle(), 0);
    EXPECT_TRUE(board.Records().empty());
    EXPECT_FALSE(board.Solved());
    EXPECT_EQ(Count<Won>(board.events), 0);
    EXPECT_EQ(Count<Burst>(board.events), 0);
    EXPECT_EQ(Count<TurnStarted>(board.events), 0);
    EXPECT_EQ(*Find<UndoAvailable>(board.events), UndoAvailable{false});
    EXPECT_EQ(Count<TurnCleared>(board.events), 1);
    // The board plays on.
    EXPECT_TRUE(board.Fold(0, kRight));
    EXPECT_TRUE(board.Solved());
}

TEST(FlodingUndo, TheNewestFoldTurnsBackAndItsCellsAreGreyAtOnce) {
    TestBoard board("1,4,R_t#R#R_t#R_t");
    ASSERT_TRUE(board.Fold(1, kRight));
    ASSERT_EQ(board.ColorNameAt(2), "R");
    board.events.clear();
    ASSERT_TRUE(board.ReturnToLastStep());
    board.Keep();
    EXPECT_EQ(board.ColorNameAt(2), "Gray");
    // The copies show the colour the cells had, turning back to the group.
    EXPECT_EQ(*Find<TurnStarted>(board.events), (TurnStarted{{2}, {ColourOf("R")}, kLeft, 2}));
    EXPECT_EQ(board.Records().size(), 1u);
    EXPECT_FALSE(board.ChooseColor(1));  // no choice while it turns
    board.RunTurn();
    EXPECT_TRUE(board.Records().empty());
    EXPECT_EQ(Count<Burst>(board.events), 0);
    EXPECT_EQ(Count<Vibrate>(board.events), 1);
    EXPECT_EQ(board.events.back(), FlodingEvent{TurnCleared{}});
    EXPECT_EQ(*Find<UndoAvailable>(board.events), UndoAvailable{false});
    EXPECT_FALSE(board.ReturnToLastStep());  // nothing left
}

TEST(FlodingUndo, TwoFoldsComeBackNewestFirst) {
    TestBoard board("1,4,R#R_t#R_t#R_t");
    ASSERT_TRUE(board.Fold(0, kRight));
    ASSERT_TRUE(board.Fold(0, kRight));
    ASSERT_TRUE(board.Solved());
    TestBoard two("1,5,R#R_t#R_t#R_t#R_t");
    ASSERT_TRUE(two.Fold(0, kRight));
    ASSERT_TRUE(two.Fold(0, kRight));
    two.events.clear();
    ASSERT_TRUE(two.ReturnToLastStep());
    two.RunTurn();
    EXPECT_EQ(two.CellsOf("R"), (Ints{0, 1}));
    EXPECT_EQ(*Find<UndoAvailable>(two.events), UndoAvailable{true});
    ASSERT_TRUE(two.ReturnToLastStep());
    two.RunTurn();
    EXPECT_EQ(two.CellsOf("R"), (Ints{0}));
}

TEST(FlodingRestart, EveryCellGoesBackAndTheChoiceWithItUnlessATurnRuns) {
    TestBoard board("1,4,R_t#R#R_t#R_t");
    EXPECT_FALSE(board.ResetGameToBegeining());  // nothing to restart
    EXPECT_TRUE(board.events.empty());
    ASSERT_TRUE(board.Fold(1, kRight));
    board.events.clear();
    ASSERT_TRUE(board.ResetGameToBegeining());
    board.Keep();
    EXPECT_EQ(board.CellsOf("R"), Ints{1});
    EXPECT_TRUE(board.Records().empty());
    EXPECT_EQ(board.Chosen(), std::nullopt);
    EXPECT_EQ(*Find<UndoAvailable>(board.events), UndoAvailable{false});

    // While a fold turns: its copies go, the turn runs on to its end and changes nothing.
    board.ChooseColor(1);
    board.Swipe(kLeft, 150);
    board.events.clear();
    ASSERT_TRUE(board.ResetGameToBegeining());
    board.Keep();
    EXPECT_EQ(Count<TurnCleared>(board.events), 1);
    EXPECT_EQ(board.Chosen(), ColourOf("R"));
    EXPECT_TRUE(board.Turning());
    board.RunTurn();
    EXPECT_EQ(board.ColorNameAt(0), "Gray");
    EXPECT_FALSE(board.Solved());
    EXPECT_EQ(Count<Burst>(board.events), 0);
}

TEST(FlodingHint, OnceALevelItRestartsMarksTheTargetsAndTakesOneItem) {
    TestBoard board("1,4,R_t#R#R_t#R_t");
    ASSERT_TRUE(board.Fold(1, kRight));
    board.events.clear();
    ASSERT_TRUE(board.GameTip());
    board.Keep();
    EXPECT_TRUE(board.UseTip());
    EXPECT_EQ(board.CellsOf("R"), Ints{1});   // restarted
    EXPECT_EQ(board.ColorNameAt(2), "Gray");  // a hinted target stays grey
    EXPECT_EQ(Count<TakeHintItem>(board.events), 1);
    EXPECT_EQ(board.events.back(), FlodingEvent{UndoAvailable{false}});
    // A second hint does nothing and takes no item, also after a restart.
    ASSERT_TRUE(board.Fold(1, kRight));
    ASSERT_TRUE(board.ResetGameToBegeining());
    EXPECT_TRUE(board.UseTip());
    board.events.clear();
    EXPECT_FALSE(board.GameTip());
    EXPECT_TRUE(board.events.empty());
    // Without a fold there is nothing to restart, but the hint is given.
    TestBoard fresh("1,2,R#R_t");
    EXPECT_TRUE(fresh.GameTip());
    fresh.Keep();
    EXPECT_EQ(Count<TakeHintItem>(fresh.events), 1);
    // During a turn the copies go and the turn runs on.
    TestBoard turning("1,4,R_t#R#R_t#R_t");
    turning.ChooseColor(1);
    turning.Swipe(kRight, 150);
    turning.events.clear();
    ASSERT_TRUE(turning.GameTip());
    turning.Keep();
    EXPECT_EQ(Count<TurnCleared>(turning.events), 1);
    EXPECT_TRUE(turning.Records().empty());
    turning.RunTurn();
    EXPECT_EQ(turning.ColorNameAt(2), "Gray");
}

TEST(FlodingLesson, TheFirstFoldGoesRightTheSecondDownAndUndoAndHintWait) {
    FlodingBoard board;
    ASSERT_TRUE(board.Start(foldingtest::Level("2,2,RG#RG_t#RG_t#RG_t"), true));
    auto events = board.TakeEvents();
    EXPECT_EQ(*Find<GuideStep>(events), GuideStep{1});
    EXPECT_EQ(board.GuidanceDir(), kRight);
    ASSERT_TRUE(board.ChooseColor(0));
    for (Dir wrong : {kDown, kLeft, kUp}) EXPECT_FALSE(board.MoveFlodingBlocksByKind(wrong));
    EXPECT_FALSE(board.GameTip());
    ASSERT_TRUE(board.MoveFlodingBlocksByKind(kRight));
    events = board.TakeEvents();
    EXPECT_EQ(*Find<GuideStep>(events), GuideStep{2});
    EXPECT_EQ(*Find<UndoAvailable>(events), UndoAvailable{false});  // not in the lesson
    while (board.Turning()) board.TurnStep();
    EXPECT_FALSE(board.ReturnToLastStep());
    EXPECT_FALSE(board.GameTip());
    EXPECT_FALSE(board.MoveFlodingBlocksByKind(kRight));
    board.TakeEvents();
    ASSERT_TRUE(board.MoveFlodingBlocksByKind(kDown));
    events = board.TakeEvents();
    EXPECT_EQ(*Find<GuideStep>(events), GuideStep{0});
    EXPECT_FALSE(board.InGuidance());
    EXPECT_EQ(*Find<UndoAvailable>(events), UndoAvailable{true});
    while (board.Turning()) board.TurnStep();
    EXPECT_TRUE(board.Solved());
}

TEST(FlodingLesson, ARestartAfterAFoldStartsTheLevelAgain) {
    TestBoard board("2,2,RG#RG_t#RG_t#RG_t", true);
    EXPECT_FALSE(board.ResetGameToBegeining());
    ASSERT_TRUE(board.Fold(0, kRight));
    board.events.clear();
    ASSERT_TRUE(board.ResetGameToBegeining());
    board.Keep();
    EXPECT_EQ(board.events, (std::vector<FlodingEvent>{StartAgain{}}));
    EXPECT_TRUE(board.Records().empty());
}

TEST(FlodingStart, ARecordNoParseGivesLeavesAnEmptyBoard) {
    FlodingBoard board;
    EXPECT_FALSE(board.Start(FlodingLevelModel{}, false));
    FlodingLevelModel holes = foldingtest::Level("1,2,R#R_t");
    holes.m_arrFlodBlockMap.pop_back();
    EXPECT_FALSE(board.Start(holes, false));
    EXPECT_FALSE(board.Playable());
    EXPECT_TRUE(board.TakeEvents().empty());
    EXPECT_FALSE(board.ChooseColor(0));
    board.TouchBegan({0, 0});
    board.TouchMoved({200, 0});
    EXPECT_FALSE(board.ResetGameToBegeining());
    EXPECT_FALSE(board.GameTip());
    EXPECT_TRUE(board.TakeEvents().empty());
}

TEST(FlodingStart, TheLevelColoursAreTheStartingGroupsByFirstAppearance) {
    TestBoard board("2,3,GB#R_t#B_t#Nil#R#GB");
    EXPECT_EQ(board.LevelColors(), (std::vector<Colour>{ColourOf("GB"), ColourOf("R")}));
    EXPECT_TRUE(board.IsTarget(1));
    EXPECT_EQ(board.AskedColor(2), ColourOf("B"));
    EXPECT_EQ(board.StartColor(2), kGrayColour);
    EXPECT_EQ(board.StartColor(3), kNilColour);
}

}  // namespace
