// The path rules of the pairs board: strokes, cuts, the diagonal corner, moves and the win.
#include "PairsTestBoard.h"

using namespace pairstest;

namespace {

// 5 x 5 grid:
//    0  1  2  3  4
//    5  6  7  8  9
//   10 11 12 13 14
//   15 16 17 18 19
//   20 21 22 23 24

struct DiagonalCase {
    const char* name;
    const char* level;
    std::vector<std::vector<int>> before;  // strokes drawn first
    std::vector<int> stroke;               // the stroke up to the head
    int target;                            // the diagonal cell entered
    std::vector<int> expected;             // the stroke's line afterwards
};
// GoogleTest calls this to show the parameter, so a failing case is reported by its name and not
// as a dump of bytes.
void PrintTo(const DiagonalCase& c, std::ostream* os) {
    *os << c.name;
}

class Diagonal : public ::testing::TestWithParam<DiagonalCase> {};

// Each case leaves a stroke with its head one step before the target and enters the target
// directly. The answer, the line and the head are then checked together, so a refused step must
// also leave the line as it was.
TEST_P(Diagonal, TurnsThroughTheFirstFreeCorner) {
    const auto& c = GetParam();
    TestBoard board(c.level);
    // These strokes end with the finger lifted, so their lines lie on the board as obstacles. The
    // tested stroke passes false and stays down, because a step needs a running stroke.
    for (const auto& s : c.before) board.Drag(s);
    board.Drag(c.stroke, false);
    const bool accepted = board.OnBlockButtonEnter(c.target, false);
    // An accepted step ends the line on the target and a refused one ends it on the old head, so
    // the last expected cell also gives the expected answer. In BothTaken the line still ends at
    // 12, not 18, so the call must return false.
    EXPECT_EQ(accepted, c.expected.back() == c.target);
    // A line is stored under the terminal its stroke began on, which is the first cell of the
    // stroke.
    EXPECT_EQ(board.Line(c.stroke[0]), c.expected);
    EXPECT_EQ(board.State().previousBlock, c.expected.back());
    ExpectSoundLines(board);
}

// A runs 10,11,12,7,2; the stroke 10,11,12 then tries 18 (corners 13 in the head's row, 17 in
// its column) unless the case says otherwise.
const char* kFree = "5,0,0,2;10,11,12,7,2;3,8,13,18,17,16";
// Here 13 begins the second entry, which makes it a terminal that no other pair may turn through.
// 16 ends the fourth, so a stroke {16, 17} can start there and take the other corner as well.
const char* kTerminalAt13 = "5,0,0,4;10,11,12,7,2;13,14,19;3,8,9,4;23,18,17,16";

// The corner in the head's row is tried first, then the one in its column. A hole, another pair's
// terminal or another pair's line rules a corner out, and with both ruled out the step is refused.
// A corner on the stroke's own line is allowed: from 11 to 5 it is 10, so the line is cut back to
// {10} and becomes {10, 5}.
INSTANTIATE_TEST_SUITE_P(
    Rules, Diagonal,
    ::testing::Values(
        DiagonalCase{"HeadRowFirst", kFree, {}, {10, 11, 12}, 18, {10, 11, 12, 13, 18}},
        DiagonalCase{"TerminalInHeadRow", kTerminalAt13, {}, {10, 11, 12}, 18, {10, 11, 12, 17, 18}},
        DiagonalCase{"LineInHeadRow", kFree, {{3, 8, 13}}, {10, 11, 12}, 18, {10, 11, 12, 17, 18}},
        DiagonalCase{"BothTaken", kTerminalAt13, {{16, 17}}, {10, 11, 12}, 18, {10, 11, 12}},
        DiagonalCase{
            "HoleInHeadRow", "5,0,0,2;10,11,12,7,2;23,18,17,16", {}, {10, 11, 12}, 18, {10, 11, 12, 17, 18}},
        DiagonalCase{"BothHoles", "5,0,0,2;10,11,12,7,2;23,18,19", {}, {10, 11, 12}, 18, {10, 11, 12}},
        DiagonalCase{"TwoCellsAway", kFree, {}, {10, 11, 12}, 14, {10, 11, 12}},
        // From 7 to 13: 8 is a terminal, so the corner is 12 on the own line, which is cut there.
        DiagonalCase{"OwnLineCorner",
                     "5,0,0,3;10,11,12,7,2;8,9,4;17,18,13,14,19",
                     {},
                     {10, 11, 12, 7},
                     13,
                     {10, 11, 12, 13}},
        // From 11 to 5: the corner in the head's row is the own start terminal.
        DiagonalCase{"OwnTerminalCorner", "5,0,0,2;10,11,12,7,2;0,5,6", {}, {10, 11}, 5, {10, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SquareBoardRules, HolesAreNeverEntered) {
    TestBoard board("5,0,0,2;10,11,12,7,2;23,18,17,16");  // 13 is a hole beside 12
    board.Drag({10, 11, 12}, false);
    EXPECT_FALSE(board.OnBlockButtonEnter(13, false));
    EXPECT_EQ(board.Line(10), (std::vector<int>{10, 11, 12}));
    board.Apply({InputState::OnBlockButtonDown, 13});  // no cell: nothing changes
    // The stroke from 10 is still the current one: a press on a hole neither ends it nor starts
    // another.
    EXPECT_EQ(board.State().currentTargetBlock, 10);
}

// 10 and 6 touch only diagonally, so the step goes through 11, the free corner in the head's row,
// and the line gains two cells at once.
TEST(SquareBoardRules, ADiagonalStepOntoThePartnerJoinsWithoutTheCompletionEffect) {
    TestBoard board("5,0,0,2;10,11,6;0,1,2");
    board.Drag({10}, false);
    // Drains what the press on 10 raised, so that the list read after the step holds the step's
    // events alone.
    board.TakeEvents();
    EXPECT_TRUE(board.OnBlockButtonEnter(6, false));
    EXPECT_EQ(board.Line(10), (std::vector<int>{10, 11, 6}));
    const auto events = board.TakeEvents();
    EXPECT_TRUE(events.empty());
    // An orthogonal step onto the partner plays it.
    board.Drag({0, 1, 2}, false);
    // Here 2 is entered from 1 in the same row, which is the case that does raise the effect on
    // the partner.
    EXPECT_TRUE(board.Raised(CellEffect{2, "CompleteAnimation"}));
}

TEST(SquareBoardRules, AStrokeStartsOnlyOnATerminalOrALine) {
    TestBoard board("5,0,0,2;0,1,2;5,6,7,12");
    board.Drag({1, 2}, false);  // 1 is a free cell: no stroke
    // -1 stands for no running stroke. The drag also passed over 2, a terminal, so entering a
    // terminal with the finger already down starts nothing either.
    EXPECT_EQ(board.State().currentTargetBlock, -1);
    EXPECT_TRUE(board.State().paths.empty());
    board.Up();
    // Another pair's terminal is refused; the own partner joins, then only the own line is open.
    board.Drag({0, 1}, false);
    EXPECT_FALSE(board.OnBlockButtonEnter(5, false));
    EXPECT_TRUE(board.OnBlockButtonEnter(2, false));
    // 7 is free and lies right below 2, so only the finished join can refuse it. Going back to 1
    // is still possible and cuts the line to {0, 1}, which opens it again.
    EXPECT_FALSE(board.OnBlockButtonEnter(7, false));
    EXPECT_TRUE(board.OnBlockButtonEnter(1, false));
    EXPECT_EQ(board.Line(0), (std::vector<int>{0, 1}));
}

// The joined line was stored under 0. Pressing 2 drops it and opens a one-cell line under 2, since
// a pair holds a line under one of its two terminals at a time.
TEST(SquareBoardRules, TouchingThePartnerStartsThePairAgainFromIt) {
    TestBoard board("5,0,0,2;0,1,2;10,11,12");
    board.Drag({0, 1, 2});
    board.Drag({2}, false);
    EXPECT_EQ(board.Line(0), std::vector<int>{});
    EXPECT_EQ(board.Line(2), std::vector<int>{2});
    EXPECT_EQ(board.State().currentTargetBlock, 2);
}

// The press on 1 keeps the cells up to it, lets go of 2 and 7, and makes 1 the head from which the
// stroke goes on.
TEST(SquareBoardRules, TouchingAMiddleCellResumesTheLineThere) {
    TestBoard board("5,0,0,2;0,1,2,7,12;10,11,16");
    board.Drag({0, 1, 2, 7});
    board.Drag({1}, false);
    EXPECT_EQ(board.Line(0), (std::vector<int>{0, 1}));
    EXPECT_EQ(board.State().previousBlock, 1);
}

// A runs 7,12,17; B's stroke from 10 crosses it at 12 on its way to 14.
const char* kCrossing = "5,0,0,2;7,12,17;10,11,16,21,22,23,18,13,14";

// A cut is provisional while the cutting stroke is down. Entering 12 shortens A to {7}, backing
// off to 11 restores {7, 12, 17}, and lifting the finger with 12 still covered makes the loss
// final.
TEST(SquareBoardRules, ACutComesBackWhenTheStrokeBacksOffAndStaysOnceTheFingerLifts) {
    TestBoard board(kCrossing);
    board.Drag({7, 12, 17});
    // Drains the events of drawing A, so those checked below come from B's stroke alone.
    board.TakeEvents();
    board.Drag({10, 11, 12}, false);
    EXPECT_EQ(board.Line(7), std::vector<int>{7});
    const auto events = board.TakeEvents();
    auto raised = [&](const SquareBoardEvent& e) {
        return std::find(events.begin(), events.end(), e) != events.end();
    };
    EXPECT_TRUE(raised(Sound(SquareSound::CanelLine)));
    // A was joined before the cut, so the effect is stopped at both of its terminals, although
    // only 7 keeps a cell of the line.
    EXPECT_TRUE(raised(CellEffect{7, "StopAnimation"}));
    EXPECT_TRUE(raised(CellEffect{17, "StopAnimation"}));
    EXPECT_TRUE(raised(CellEffect{7, "Shinning"}));

    board.Apply({InputState::OnBlockButtonEnter, 11});
    EXPECT_EQ(board.Line(7), (std::vector<int>{7, 12, 17}));
    EXPECT_EQ(board.Line(10), (std::vector<int>{10, 11}));

    board.Apply({InputState::OnBlockButtonEnter, 12});
    board.Apply({InputState::OnBlockButtonEnter, 13});
    board.Up();
    EXPECT_EQ(board.Line(7), std::vector<int>{7});
    EXPECT_EQ(board.Line(10), (std::vector<int>{10, 11, 12, 13}));
    // The next stroke backing off 12 brings nothing back.
    board.Drag({10, 11, 12}, false);
    // This stroke found nothing of A on 12 to cut, so it has nothing to give back: the earlier cut
    // ended with its own stroke.
    board.Apply({InputState::OnBlockButtonEnter, 11});
    EXPECT_EQ(board.Line(7), std::vector<int>{7});
}

TEST(SquareBoardRules, AStaleCutIsNotBroughtBackOverTheStrokesOwnCells) {
    // K runs 0..4,9,14 along the top; the stroke from 12 cuts it at 2, runs on over 3 and 4,
    // jumps back to 7, and comes round over 9, 4 and 3 to 2 again before stepping back to 3.
    TestBoard board("5,0,0,2;0,1,2,3,4,9,14;12,13,8,7,6,5,10");
    board.Drag({0, 1, 2, 3, 4, 9, 14});
    // Going back to 7 cuts the stroke to {12, 7} and frees 2, 3 and 4. It then takes 8, 9, 4, 3
    // and 2, and the last step to 3 drops 2 again.
    board.Drag({12, 7, 2, 3, 4, 7, 8, 9, 4, 3, 2, 3}, false);
    EXPECT_EQ(board.Line(12), (std::vector<int>{12, 7, 8, 9, 4, 3}));
    // Putting back the line as it was at the first cut would lay K over 3, 4 and 9, which the
    // stroke now holds. K therefore stays at {0, 1}, even though 2 itself is free.
    EXPECT_EQ(board.Line(0), (std::vector<int>{0, 1}));
    ExpectSoundLines(board);
}

struct MovesCase {
    const char* name;
    std::vector<std::vector<int>> strokes;
    int moves;
};
void PrintTo(const MovesCase& c, std::ostream* os) {
    *os << c.name;
}

class Moves : public ::testing::TestWithParam<MovesCase> {};

// A stroke counts when it changes a line of a pair other than the one counted last. So A, B, A
// gives 3, while drawing the same pair twice, from either end or from the middle, gives 1. A tap
// counts nothing and does not make its pair the last one: a tap on 0, a tap on 10 and then {0, 1}
// give 1.
TEST_P(Moves, CountStrokesOnANewPair) {
    TestBoard board("5,0,0,2;0,1,2;10,11,12");
    for (const auto& s : GetParam().strokes) board.Drag(s);
    EXPECT_EQ(board.Score().moves, GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(Rules, Moves,
                         ::testing::Values(MovesCase{"Tap", {{0}}, 0},
                                           MovesCase{"AA", {{0, 1}, {0, 1, 2}}, 1},
                                           MovesCase{"ABA", {{0, 1}, {10, 11}, {0, 1}}, 3},
                                           MovesCase{"AFromBothEnds", {{0, 1}, {2, 1}}, 1},
                                           MovesCase{"AResumed", {{0, 1}, {1, 2}}, 1},
                                           MovesCase{"TapThenA", {{0}, {10}, {0, 1}}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WinCase {
    const char* name;
    const char* level;
    // 0 means that no best is stored yet, so the first win sets it.
    int storedBest;
    std::vector<std::vector<int>> strokes;
    int moves;
    int best;
    int payload;
};
void PrintTo(const WinCase& c, std::ostream* os) {
    *os << c.name;
}

class Win : public ::testing::TestWithParam<WinCase> {};

// The payload is the larger of the moves and the entry count, while the best is kept by its own
// rule. With two pairs and 3 moves, a stored 5 drops to 3, a stored 2 stays, and a stored 1, fewer
// than the pairs, becomes 2.
TEST_P(Win, CountsTheFinishingStrokeAndReportsTheLargerOfMovesAndPairs) {
    const auto& c = GetParam();
    TestBoard board(c.level, c.storedBest);
    for (const auto& s : c.strokes) board.Drag(s);
    EXPECT_TRUE(board.State().isFinished);
    EXPECT_EQ(board.Score().moves, c.moves);
    EXPECT_EQ(board.Score().best, c.best);
    EXPECT_EQ(board.GameFinished(), c.payload);
    // Reading the payload consumes it, so the second call has to come back empty.
    EXPECT_EQ(board.GameFinished(), std::nullopt);  // reported once
}

const char* kTwoPairs = "5,0,0,2;0,1,2;10,11,12";
INSTANTIATE_TEST_SUITE_P(
    Rules, Win,
    ::testing::Values(
        WinCase{"FirstSolve", kTwoPairs, 0, {{0, 1, 2}, {10, 11, 12}}, 2, 2, 2},
        WinCase{"ExtraMoves", kTwoPairs, 0, {{0, 1}, {10, 11, 12}, {0, 1, 2}}, 3, 3, 3},
        WinCase{"OldBestHigher", kTwoPairs, 5, {{0, 1}, {10, 11, 12}, {0, 1, 2}}, 3, 3, 3},
        WinCase{"OldBestLower", kTwoPairs, 2, {{0, 1}, {10, 11, 12}, {0, 1, 2}}, 3, 2, 3},
        WinCase{"OldBestBelowPairs", kTwoPairs, 1, {{0, 1}, {10, 11, 12}, {0, 1, 2}}, 3, 2, 3},
        WinCase{"SameLastPairNotCountedTwice", kTwoPairs, 0, {{0, 1, 2}, {10, 11}, {10, 11, 12}}, 2, 2, 2},
        // Two entries, one of a single cell: the level is won with one move, but
        // reports its pair count.
        WinCase{"PayloadAtLeastThePairCount", "5,0,0,2;0,1,2;7", 0, {{0, 1, 2}}, 1, 1, 2},
        // Cells may stay empty.
        WinCase{"CellsLeftEmpty", "5,0,0,2;0,1,6,5;10,11,12", 0, {{0, 5}, {10, 11, 12}}, 2, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SquareBoardRules, InputIsIgnoredOnceWon) {
    TestBoard board(kTwoPairs);
    board.Drag({0, 1, 2});
    board.Drag({10, 11, 12});
    // Stops here if the board is not won, since the checks below would then test ordinary play.
    ASSERT_TRUE(board.Solved());
    // A copy, not a reference, because the lines are compared with it after further input.
    const auto paths = board.State().paths;
    board.Drag({0, 1});
    board.Drag({12, 11});
    EXPECT_EQ(board.State().paths, paths);
    EXPECT_EQ(board.Score().moves, 2);
    board.TakeEvents();
    // 0 is a terminal, where a press is taken during play, so a refusal here can only come from
    // the win.
    for (InputState input :
         {InputState::OnBlockButtonDown, InputState::OnBlockButtonEnter, InputState::OnInputUP})
        EXPECT_FALSE(board.Apply({input, 0})) << static_cast<int>(input);
    EXPECT_TRUE(board.TakeEvents().empty());
}

// Taken does not mean that something changed: a press on a free cell is taken because the cell
// exists, though no stroke can start there. A refused move must leave the lines, the head and the
// stroke's start untouched, so the finger can carry on from 11.
TEST(SquareBoardRules, AMoveIsTakenOrRefusedWhole) {
    using I = InputState;
    struct Case {
        const char* name;
        SquareMove move;
        bool taken;
    };
    // The stroke from 10 has reached 11; 12 is a free cell, 13 and 16 are holes, 6 is the
    // terminal of another pair.
    const Case cases[] = {{"DownOnATerminal", {I::OnBlockButtonDown, 0}, true},
                          {"DownOnAFreeCell", {I::OnBlockButtonDown, 12}, true},
                          {"DownOnAHole", {I::OnBlockButtonDown, 13}, false},
                          {"DownOffTheGrid", {I::OnBlockButtonDown, 99}, false},
                          {"EnterANeighbour", {I::OnBlockButtonEnter, 12}, true},
                          {"EnterAHole", {I::OnBlockButtonEnter, 16}, false},
                          {"EnterTwoCellsOn", {I::OnBlockButtonEnter, 1}, false},
                          {"EnterAnotherTerminal", {I::OnBlockButtonEnter, 6}, false},
                          {"Exit", {I::OnBlockButtonExit, 11}, false},
                          {"Up", {I::OnInputUP, -1}, true}};
    for (const Case& c : cases) {
        // A fresh board for each case, since a move that is taken would change the position the
        // next case relies on.
        TestBoard board("5,0,0,3;0,1,2;10,11,12,17;6,7,8");
        board.Drag({10, 11}, false);
        const auto before = board.State().paths;
        EXPECT_EQ(board.Apply(c.move), c.taken) << c.name;
        if (c.taken) continue;
        EXPECT_EQ(board.State().paths, before) << c.name;
        EXPECT_EQ(board.State().previousBlock, 11) << c.name;
        EXPECT_EQ(board.State().currentTargetBlock, 10) << c.name;
    }
}

TEST(SquareBoardRules, TheWinRaisesItsEventsInOrder) {
    TestBoard board("5,0,0,1;0,1,2");
    board.Drag({0, 1}, false);
    // Drains the first steps, so the first redraw found below belongs to the winning step.
    board.TakeEvents();
    board.Apply({InputState::OnBlockButtonEnter, 2});
    const auto events = board.TakeEvents();
    const auto redraw = std::find(events.begin(), events.end(), SquareBoardEvent{Redraw{}});
    const auto finish =
        std::find(events.begin(), events.end(), SquareBoardEvent{Sound(SquareSound::FinishLine)});
    const auto won = std::find(events.begin(), events.end(), SquareBoardEvent{Won{}});
    // An event that was not raised is found at end(). Once the win is known to be present, the two
    // comparisons also prove that the redraw and the sound were raised.
    ASSERT_NE(won, events.end());
    EXPECT_LT(redraw, finish);
    EXPECT_LT(finish, won);
    ASSERT_TRUE(std::holds_alternative<ScoreChanged>(events.back()));
    EXPECT_EQ(std::get<ScoreChanged>(events.back()).data.pairs, 1);
}

// The sound depends on how many pairs are joined after the stroke, so the first and second joins
// differ. The third stroke stops at 21, short of its partner 22, and must play none.
TEST(SquareBoardRules, JoiningAPairPlaysTheSoundOfTheJoinedCount) {
    TestBoard board("5,0,0,3;0,1,2;10,11,12;20,21,22");
    board.Drag({0, 1, 2});
    EXPECT_TRUE(board.Raised(Sound(SquareSound::Line1)));
    board.Drag({10, 11, 12});
    EXPECT_TRUE(board.Raised(PlaySound{15}));
    board.Drag({20, 21});
    EXPECT_TRUE(board.Events<PlaySound>().empty());
}

TEST(SquareBoardRules, PiecesDrawHalfLinesMasksAndTerminals) {
    TestBoard board("5,0,0,3;10,11,12;0,1,6;20,21,22");
    board.Drag({10, 11, 12});  // joined
    board.Drag({0, 1});        // open
    board.Drag({20});          // the terminal alone
    using D = LineDirection;
    // Pieces come in the order of their lines' first cells, not in drawing order. Each holds the
    // cell, the side the line enters by, the side it leaves by, the index of its entry in the
    // level and whether the pair is joined. The head of an open line leaves by Middle, the end of
    // a joined one by None, and a lone terminal has None on both sides.
    const std::vector<SquarePiece> expected{
        {0, D::None, D::Right, 1, false, false}, {1, D::Left, D::Middle, 1, false, false},
        {10, D::None, D::Right, 0, true, false}, {11, D::Left, D::Right, 0, true, false},
        {12, D::Left, D::None, 0, true, false},  {20, D::None, D::None, 2, false, false},
    };
    EXPECT_EQ(board.Pieces(), expected);
    // A vertical step enters through the upper side and leaves the upper cell downwards.
    TestBoard down("5,0,0,1;0,5,10");
    down.Drag({0, 5});
    EXPECT_EQ(down.Pieces(), (std::vector<SquarePiece>{{0, D::None, D::Down, 0, false, false},
                                                       {5, D::Up, D::Middle, 0, false, false}}));
}

TEST(SquareBoardGeometry, NeighboursAndDirectionsStayOnTheGrid) {
    using D = LineDirection;
    // A side beyond the edge is left out of the map altogether. For 9, at the end of its row,
    // there is no Right, although 10 is the next index.
    EXPECT_EQ(SquareBoard::GetAroundBlock(0, 5), (std::map<D, int>{{D::Down, 5}, {D::Right, 1}}));
    EXPECT_EQ(SquareBoard::GetAroundBlock(9, 5), (std::map<D, int>{{D::Up, 4}, {D::Down, 14}, {D::Left, 8}}));
    EXPECT_EQ(SquareBoard::GetAroundBlock(24, 5), (std::map<D, int>{{D::Up, 19}, {D::Left, 23}}));
    // The result says where the first cell lies as seen from the second: 7 is below 2, hence Down.
    // 4 and 5 differ by one but lie in different rows, so an index difference alone is not enough.
    EXPECT_EQ(SquareBoard::GetDirection(4, 5, 5), D::None);  // row wrap
    EXPECT_EQ(SquareBoard::GetDirection(5, 4, 5), D::None);
    EXPECT_EQ(SquareBoard::GetDirection(7, 2, 5), D::Down);
    EXPECT_EQ(SquareBoard::GetDirection(7, 12, 5), D::Up);
    EXPECT_EQ(SquareBoard::GetDirection(7, 6, 5), D::Right);
    EXPECT_EQ(SquareBoard::GetDirection(7, 8, 5), D::Left);
    EXPECT_EQ(SquareBoard::GetDirection2(4, 8, 5), D::RightUp);
    EXPECT_EQ(SquareBoard::GetDirection2(0, 6, 5), D::LeftUp);
    EXPECT_EQ(SquareBoard::GetDirection2(10, 6, 5), D::LeftDown);
    EXPECT_EQ(SquareBoard::GetDirection2(12, 6, 5), D::RightDown);
    // 5 and 9 differ by 4, the same as a true diagonal such as 4 and 8, but they are the two ends
    // of one row.
    EXPECT_EQ(SquareBoard::GetDirection2(5, 9, 5), D::None);  // wraps round the edge
    EXPECT_EQ(SquareBoard::GetDirection2(9, 5, 5), D::None);
    EXPECT_EQ(SquareBoard::ReverseDirection(D::Middle), D::Middle);
    // Diagonals have no reverse and give None, while Middle is its own reverse.
    EXPECT_EQ(SquareBoard::ReverseDirection(D::RightUp), D::None);
}

}  // namespace

namespace {

// The relay sends a down for every finger but one up, when the first finger lifts: a second
// down mid-stroke starts a new stroke, and nothing the first stroke cut may come back into it
// (it did, leaving a pair with two lines and another with an empty one under the beginner hint).
TEST(SquareBoardRules, ASecondFingerNeverLeavesAPairWithTwoLines) {
    const SquareMove up{InputState::OnInputUP, -1};
    auto down = [](int cell) { return SquareMove{InputState::OnBlockButtonDown, cell}; };
    auto enter = [](int cell) { return SquareMove{InputState::OnBlockButtonEnter, cell}; };
    SquareBoard board;
    board.Start(Level("5,0,0,4;1,0,5,10,15,16,17,12;3,2,7,6,11;4,9,8,13,18;14,19,24,23,22,21,20"), 0, true);
    // 12 and 1 are the two ends of one pair. The stroke from 12 takes 7 and 2, the one from 3 runs
    // over both, and 1 then starts the first pair again from its other end. Several presses come
    // with no up before them, as a second finger sends them.
    for (const SquareMove& m : {down(12), enter(7), enter(2), down(3), up, down(3), enter(2), enter(7),
                                down(8), up, down(1), enter(2), enter(1), down(2), enter(1), up}) {
        board.Apply(m);
        ExpectSoundLines(board);
        // Checked after each move, not just at the end, because a wrong line could appear in
        // mid-stroke and be gone by the last up. Each stored line's partner terminal must hold no
        // line of its own.
        for (const auto& [key, line] : board.State().paths)
            EXPECT_FALSE(board.State().paths.count(board.State().targetPair.at(key)))
                << "pair " << key << " has two lines";
    }
}

}  // namespace
