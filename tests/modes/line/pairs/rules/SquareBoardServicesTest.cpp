// Undo, restart, the paid tip, the beginner hint and the pending win of the pairs board.
#include "PairsTestBoard.h"

using namespace pairstest;

namespace {

const char* kTwoPairs = "5,0,0,2;0,1,2;10,11,12";

TEST(SquareBoardUndo, TakesBackOneStrokeOnce) {
    TestBoard board(kTwoPairs);
    board.Drag({0, 1});
    EXPECT_TRUE(board.Raised(UndoAvailable{true}));
    board.Drag({10, 11});
    ASSERT_EQ(board.Score().moves, 2);
    board.TakeEvents();

    board.RestoreBlcoks();
    EXPECT_EQ(board.State().paths, (SquarePaths{{0, {0, 1}}}));
    EXPECT_EQ(board.Score().moves, 1);
    const auto events = board.TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), SquareBoardEvent{Redraw{}}), events.end());
    EXPECT_EQ(events.back(), SquareBoardEvent{UndoAvailable{false}});

    board.RestoreBlcoks();
    EXPECT_EQ(board.State().paths, (SquarePaths{{0, {0, 1}}}));
    EXPECT_EQ(board.Score().moves, 1);
    EXPECT_EQ(board.TakeEvents(), std::vector<SquareBoardEvent>{UndoAvailable{false}});
}

TEST(SquareBoardUndo, RestartClearsTheAttemptButKeepsTheBest) {
    TestBoard board(kTwoPairs, 7);
    board.Drag({0, 1});
    board.GiveTip([] { return true; });
    ASSERT_FALSE(board.State().tipedPair.empty());
    board.TakeEvents();

    board.ResetBlocks();
    EXPECT_TRUE(board.State().paths.empty());
    EXPECT_TRUE(board.State().tipedPair.empty());
    EXPECT_TRUE(board.State().restorePaths.empty());
    EXPECT_EQ(board.Score(), (SquareLevelScoreData{2, 25, 0, 0, 7, 0}));
    EXPECT_TRUE(board.Raised(UndoAvailable{false}));
}

// The win is reported 0.9 s after it: a restart or an undo meanwhile takes it back, so no stale
// report stores a best the board no longer shows.
TEST(SquareBoardPendingWin, RestartTakesItBack) {
    TestBoard board(kTwoPairs);
    board.Drag({0, 1, 2});
    board.Drag({10, 11, 12});
    ASSERT_TRUE(board.Raised(Won{}));

    board.ResetBlocks();
    EXPECT_TRUE(board.Raised(FinishCancelled{}));
    EXPECT_EQ(board.GameFinished(), std::nullopt);
    EXPECT_FALSE(board.State().isFinished);
    board.Drag({0, 1});
    EXPECT_EQ(board.Line(0), (std::vector<int>{0, 1}));
}

TEST(SquareBoardPendingWin, UndoTakesBackTheWinningStroke) {
    TestBoard board(kTwoPairs);
    board.Drag({0, 1, 2});
    board.Drag({10, 11, 12});
    ASSERT_EQ(board.Score().moves, 2);
    ASSERT_EQ(board.Score().best, 2);
    board.TakeEvents();

    board.RestoreBlcoks();
    EXPECT_TRUE(board.Raised(FinishCancelled{}));
    EXPECT_EQ(board.GameFinished(), std::nullopt);
    EXPECT_FALSE(board.State().isFinished);
    EXPECT_EQ(board.State().paths, (SquarePaths{{0, {0, 1, 2}}}));
    EXPECT_EQ(board.Score().moves, 1);
    EXPECT_EQ(board.Score().best, 0);

    board.Drag({12, 11, 10});
    EXPECT_EQ(board.GameFinished(), 2);
}

TEST(SquareBoardPendingWin, AReportedWinStands) {
    TestBoard board(kTwoPairs);
    board.Drag({0, 1, 2});
    board.Drag({10, 11, 12});
    ASSERT_EQ(board.GameFinished(), 2);
    const auto paths = board.State().paths;
    board.RestoreBlcoks();
    EXPECT_EQ(board.State().paths, paths);
    EXPECT_TRUE(board.State().isFinished);
    int asked = 0;
    board.GiveTip([&] { return ++asked > 0; });
    EXPECT_EQ(asked, 0);
}

// An undo after the win was reported changes nothing, but still switches the button off.
TEST(SquareBoardPendingWin, UndoAfterTheReportSwitchesTheButtonOff) {
    TestBoard board(kTwoPairs);
    board.Drag({0, 1, 2});
    board.Drag({10, 11, 12});
    ASSERT_EQ(board.GameFinished(), 2);
    board.TakeEvents();
    board.RestoreBlcoks();
    EXPECT_EQ(board.TakeEvents(), std::vector<SquareBoardEvent>{UndoAvailable{false}});
}

// Rows 0 and 1 are pairs A (0-4) and B (5-9); C runs 15, row 2, 19.
const char* kThreeRows = "5,0,0,3;0,1,2,3,4;5,6,7,8,9;15,10,11,12,13,14,19";

struct TipCase {
    const char* name;
    std::vector<std::vector<int>> strokes;
    int movesAfter;
};
void PrintTo(const TipCase& c, std::ostream* os) {
    *os << c.name;
}

class WrongRoute : public ::testing::TestWithParam<TipCase> {};

TEST_P(WrongRoute, IsReplayedFromThePlayersTerminal) {
    TestBoard board(kThreeRows);
    for (const auto& s : GetParam().strokes) board.Drag(s);
    int taken = 0;
    board.GiveTip([&] { return ++taken > 0; });
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(board.Line(9), (std::vector<int>{9, 8, 7, 6, 5}));
    EXPECT_EQ(board.Line(0), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(board.Score().moves, GetParam().movesAfter);
    EXPECT_EQ(board.Score().pairs, 2);
    EXPECT_TRUE(board.State().restorePaths.empty());
    int lit = 0;
    for (const auto& p : board.Pieces())
        if (p.needTipLight) {
            ++lit;
            EXPECT_TRUE(p.id == 9 || p.id == 5) << p.id;
        }
    EXPECT_EQ(lit, 2);
}

// B joined from 9 round row 2; the tip counts a move unless B was the last counted pair.
INSTANTIATE_TEST_SUITE_P(
    Tip, WrongRoute,
    ::testing::Values(TipCase{"BLastCounted", {{0, 1, 2, 3, 4}, {9, 14, 13, 12, 11, 10, 5}}, 2},
                      TipCase{"ALastCounted", {{9, 14, 13, 12, 11, 10, 5}, {0, 1, 2, 3, 4}}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SquareBoardTip, CutsWhatLiesOnItsWay) {
    TestBoard board(kThreeRows);
    board.Drag({0, 1, 2, 3, 4});
    board.Drag({15, 10, 11, 6, 7});
    board.TakeEvents();
    board.GiveTip([] { return true; });
    EXPECT_EQ(board.Line(5), (std::vector<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(board.Line(15), (std::vector<int>{15, 10, 11}));
    EXPECT_TRUE(board.Raised(Sound(SquareSound::CanelLine)));
    EXPECT_EQ(board.Score().moves, 3);
}

TEST(SquareBoardTip, TakesNoItemWhenNothingIsWrong) {
    TestBoard board(kTwoPairs);
    board.Drag({0, 1, 2});
    board.Drag({10, 11, 12});
    board.TakeEvents();
    int asked = 0;
    board.GiveTip([&] { return ++asked > 0; });
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(board.TakeEvents(), std::vector<SquareBoardEvent>{Sound(SquareSound::Tip)});
}

// The item is paid after the tip; an empty wallet takes none and the tip stands.
TEST(SquareBoardTip, StandsWithAnEmptyWallet) {
    TestBoard board(kTwoPairs);
    board.Drag({0, 1});
    board.TakeEvents();
    int asked = 0;
    board.GiveTip([&] {
        ++asked;
        return false;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(board.Line(0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(board.Score().pairs, 1);
    EXPECT_TRUE(board.State().restorePaths.empty());
    EXPECT_TRUE(board.Raised(UndoAvailable{false}));
}

// Rule 2 of the choice: the first terminal keys a line that is not its solution (here cut
// short), and its partner keys none: the tip is that terminal's solution.
TEST(SquareBoardTip, ReplaysAPairWhoseFirstTerminalsLineIsWrong) {
    TestBoard board(kTwoPairs);
    board.Drag({0, 1});
    EXPECT_EQ(board.GetTipPath(), (std::vector<int>{0, 1, 2}));
    board.GiveTip([] { return true; });
    EXPECT_EQ(board.Line(0), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(board.Line(10).empty());
}

TEST(SquareBoardTip, ThatFinishesTheLevelCountsItsMoveOnce) {
    TestBoard board("5,0,0,1;0,1,2");
    board.GiveTip([] { return true; });
    EXPECT_TRUE(board.State().isFinished);
    EXPECT_EQ(board.Score().moves, 1);
    EXPECT_EQ(board.Score().best, 1);
    EXPECT_EQ(board.GameFinished(), 1);
}

TEST(SquareBoardNewbie, PointsAtTheFirstPairNotJoined) {
    SquareBoard board;
    board.Start(Level("5,0,0,3;0,1,2;10,11,12;20,21,22"), 0, true);
    auto hints = [&] {
        std::vector<NewBieState> states;
        for (const auto& e : board.TakeEvents())
            if (const auto* tip = std::get_if<NewbieTip>(&e)) states.push_back(tip->state);
        return states;
    };
    auto drag = [&](std::initializer_list<int> cells) {
        bool first = true;
        for (int id : cells) {
            board.Apply({first ? InputState::OnBlockButtonDown : InputState::OnBlockButtonEnter, id});
            first = false;
        }
        board.Apply({InputState::OnInputUP, -1});
    };
    using S = NewBieState;
    EXPECT_EQ(hints(), std::vector<S>{S::Play});
    drag({0, 1});
    EXPECT_EQ(hints(), (std::vector<S>{S::Close, S::TIP_1}));
    drag({0, 1, 2});
    EXPECT_EQ(hints(), (std::vector<S>{S::Close, S::TIP_2}));
    drag({10, 11, 12});
    EXPECT_EQ(hints(), (std::vector<S>{S::Close, S::TIP_3}));

    board.Start(Level("5,0,0,3;0,1,2;10,11,12;20,21,22"), 0, false);
    EXPECT_EQ(hints(), std::vector<S>{S::Close});
    drag({0, 1});
    EXPECT_EQ(hints(), std::vector<S>{});
}

// The hint names pairs 1 to 5 by their place and hides itself from the sixth on. Seven pairs,
// one per row; the strokes before the check join the pairs before the target.
struct NewbieCase {
    int target;  // place of the first pair not joined, from 0
    NewBieState state;
};

TEST(SquareBoardNewbie, NamesTheFirstFivePairsAndClosesFromTheSixth) {
    const char* kSevenRows = "7,0,0,7;0,1,2;7,8,9;14,15,16;21,22,23;28,29,30;35,36,37;42,43,44";
    using S = NewBieState;
    for (const NewbieCase& c : {NewbieCase{0, S::TIP_1}, NewbieCase{3, S::TIP_4}, NewbieCase{4, S::TIP_5},
                                NewbieCase{5, S::Close}, NewbieCase{6, S::Close}}) {
        SCOPED_TRACE(c.target);
        TestBoard board(kSevenRows, 0, true);
        for (int k = 0; k < c.target; ++k) board.Drag({7 * k, 7 * k + 1, 7 * k + 2});
        board.TakeEvents();
        board.Drag({7 * c.target, 7 * c.target + 1});  // the target drawn half
        EXPECT_EQ(board.Events<NewbieTip>(), (std::vector<NewbieTip>{{S::Close}, {c.state}}));
    }
}

}  // namespace
