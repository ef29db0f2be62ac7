// The fill board's path rules, driven as the board component drives them.
#include <gtest/gtest.h>

#include <functional>

#include "modes/line/fill/rules/FillBoard.h"

namespace {

using fill::FillBoard;
using fill::FillEvent;
using fill::FillLevelModel;
using fill::PathStep;
using Ints = std::vector<int>;
using D = LineDirection;
using Events = std::vector<FillEvent>;

// Fills the model by hand, past the parser, so tests can also build levels that no file would
// give. Without holes, blank is left as the model sets it.
FillLevelModel Level(int width, int height, int start, Ints holes = {}, std::optional<Ints> answer = {}) {
    FillLevelModel m;
    m.level = 1;
    m.width = width;
    m.height = height;
    m.point = start;
    if (!holes.empty()) m.blank = holes;
    m.answer = std::move(answer);
    return m;
}

// Starts a stroke on the end of the path and enters the cells in turn.
Ints Drag(FillBoard& board, const Ints& cells) {
    // The path must not be empty, as back() on an empty vector is undefined. The stroke is not
    // lifted at the end, so a test can go on with Enter directly after this.
    board.TouchDown(board.paths().back());
    for (int c : cells) board.Enter(c);
    return board.paths();
}

TEST(FillBoard, EnteringAPathCellCutsThePathBackToIt) {
    FillBoard board;
    ASSERT_TRUE(board.Start(Level(4, 4, 0)));
    EXPECT_EQ(board.paths(), Ints{0});
    EXPECT_EQ(Drag(board, {1, 5, 4}), Ints({0, 1, 5, 4}));
    // The cut comes with the touch itself: cells 5 and 4 are gone before any cell is entered, and
    // the end is now 1.
    EXPECT_EQ(board.TouchDown(1), FillBoard::Down::Started);
    EXPECT_EQ(board.paths(), Ints({0, 1}));
    EXPECT_EQ(board.PreviousBlock(), 1);
    EXPECT_TRUE(board.Enter(0));
    EXPECT_EQ(board.paths(), Ints{0});
    // A cut reaches any cell of the path, however far from the end.
    Drag(board, {1, 2, 3, 7, 6});
    // The path was 0, 1, 2, 3, 7, 6. Cell 1 is not next to the end 6, yet a cell already on the
    // path needs no neighbour: the path is cut there in one go.
    EXPECT_TRUE(board.Enter(1));
    EXPECT_EQ(board.paths(), Ints({0, 1}));
    // The end itself cuts nothing and is accepted.
    EXPECT_TRUE(board.Enter(1));
    EXPECT_EQ(board.paths(), Ints({0, 1}));
}

TEST(FillBoard, ADiagonalMovePassesThePreviousCellsColumn) {
    struct Case {
        const char* name;
        int start;
        Ints before;  // entered before the diagonal move, from the start
        Ints holes;
        int target;
        Ints expected;
    };
    // On four columns a step from 5 to 10 can turn at 9, in the column of 5, or at 6, in its row.
    // The path always takes 9. Cell 6 still matters when it is on the path, as the move is then
    // refused, but a hole there does not stop it.
    const Case cases[] = {
        {"below right through 9", 5, {}, {}, 10, {5, 9, 10}},
        {"below left through 9", 5, {}, {}, 8, {5, 9, 8}},
        {"above right through 1", 5, {}, {}, 2, {5, 1, 2}},
        {"above left through 1", 5, {}, {}, 0, {5, 1, 0}},
        {"the row's corner a hole: still through 9", 5, {}, {6}, 10, {5, 9, 10}},
        {"refused: the row's corner 6 on the path", 6, {5}, {}, 10, {6, 5}},
        {"refused: the column's corner 9 a hole", 5, {}, {9}, 10, {5}},
        {"refused: the column's corner 9 on the path", 9, {5}, {}, 10, {9, 5}},
        {"refused: the target a hole", 5, {}, {10}, 10, {5}},
        {"refused: two cells away", 5, {}, {}, 15, {5}},
    };
    for (const auto& c : cases) {
        FillBoard board;
        ASSERT_TRUE(board.Start(Level(4, 4, c.start, c.holes))) << c.name;
        // An empty list still puts the finger down on the start, which the diagonal step needs in
        // order to be accepted.
        Drag(board, c.before);
        board.Enter(c.target);
        EXPECT_EQ(board.paths(), c.expected) << c.name;
    }
}

TEST(FillBoard, StepsNeverWrapToAnotherRow) {
    struct Case {
        int from;
        int into;
    };
    // 3 and 4, 7 and 8 are row ends next to each other in number; 4 -> 7 and 7 -> 4 would be
    // diagonals through the wrap.
    const Case cases[] = {{3, 4}, {4, 3}, {7, 8}, {8, 7}, {4, 7}, {7, 4}, {3, 8}, {8, 3}};
    // By number alone, 3 to 8 is five more, just like the diagonal from 0 to 5 on four columns,
    // but 3 ends the first row and 8 begins the third. Neighbours therefore have to be judged by
    // row and column.
    for (const auto& c : cases) {
        FillBoard board;
        ASSERT_TRUE(board.Start(Level(4, 4, c.from)));
        EXPECT_EQ(board.TouchDown(c.from), FillBoard::Down::Started);
        EXPECT_FALSE(board.Enter(c.into)) << c.from << " -> " << c.into;
        EXPECT_EQ(board.paths(), Ints{c.from});
    }
}

TEST(FillBoard, OnlyAStrokeBegunOnThePathDraws) {
    FillBoard board;
    ASSERT_TRUE(board.Start(Level(4, 4, 0, {15})));
    // Cell 5 exists but is not on the path, so the touch is told apart from one on no cell. The
    // stroke does not begin, and even 1 and 4, both next to the start, are refused.
    EXPECT_EQ(board.TouchDown(5), FillBoard::Down::OffPath);
    EXPECT_FALSE(board.Enter(1));
    EXPECT_FALSE(board.Enter(4));
    EXPECT_EQ(board.paths(), Ints{0});
    // A hole, the first number past the 16 cells, and a negative number all count as no cell.
    for (int cell : {15, 16, -1}) EXPECT_EQ(board.TouchDown(cell), FillBoard::Down::NoCell) << cell;
    EXPECT_FALSE(board.Enter(1));
    // Holes and cells off the grid are never entered.
    board.TouchDown(0);
    // Leads the path to 11, right above the hole 15, so that the refusal below is due to the hole
    // and not to the distance.
    Drag(board, {1, 2, 3, 7, 11});
    EXPECT_FALSE(board.Enter(15));
    EXPECT_FALSE(board.Enter(16));
    EXPECT_EQ(board.paths(), Ints({0, 1, 2, 3, 7, 11}));
}

TEST(FillBoard, SolvedOnTheStepThatCoversTheLastCellThenDeaf) {
    FillBoard board;
    const Ints answer = {0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11, 15, 14, 13};
    ASSERT_TRUE(board.Start(Level(4, 4, 0, {12}, answer)));
    // Sixteen cells less one hole, with the start counted, as the path holds it from the
    // beginning.
    EXPECT_EQ(board.NeedCount(), 15);
    Drag(board, {1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11, 15, 14});
    EXPECT_EQ(board.paths().size(), 14u);
    EXPECT_FALSE(board.Solved());
    // Fourteen cells are covered before this step. The level is solved by the step that makes it
    // 15, without waiting for the lift.
    EXPECT_TRUE(board.Enter(13));
    EXPECT_TRUE(board.Solved());
    EXPECT_EQ(board.TouchDown(0), FillBoard::Down::Ignored);
    EXPECT_FALSE(board.Enter(8));
    // A hint would take an item for a level already solved.
    EXPECT_FALSE(board.GiveTip());
    EXPECT_EQ(board.paths(), answer);
}

TEST(FillBoard, HintsShowFiveMoreAnswerCellsAndClearThePath) {
    const Ints answer = {0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11};
    FillBoard board;
    ASSERT_TRUE(board.Start(Level(4, 3, 0, {}, answer)));
    // The start and five more give 6, five more give 11, and the last hint stops at the 12 cells
    // there are.
    const size_t shown[] = {6, 11, 12};
    for (size_t n : shown) {
        // Draws a path anew in each round, so that its loss after the hint is seen every time and
        // not just once.
        Drag(board, {4, 5});
        ASSERT_EQ(board.paths().size(), 3u);
        ASSERT_TRUE(board.GiveTip());
        EXPECT_EQ(board.tipedPath(), Ints(answer.begin(), answer.begin() + n));
        EXPECT_EQ(board.paths(), Ints{0});
        EXPECT_EQ(board.PreviousBlock(), 0);
    }
    // With the whole answer shown there is nothing to give. The false result lets the caller tell
    // this from a hint that was given.
    EXPECT_FALSE(board.GiveTip());
    EXPECT_EQ(board.tipedPath().size(), 12u);

    // A level without an answer starts normally and just has no hints.
    FillBoard noAnswer;
    ASSERT_TRUE(noAnswer.Start(Level(4, 3, 0)));
    EXPECT_FALSE(noAnswer.GiveTip());
    EXPECT_TRUE(noAnswer.tipedPath().empty());
}

TEST(FillBoard, AHintDuringAStrokeDrawsOnFromTheStart) {
    FillBoard board;
    // An answer shorter than the board is accepted: Start does not ask for one that covers all
    // cells.
    ASSERT_TRUE(board.Start(Level(4, 4, 0, {}, Ints{0, 1, 2, 3})));
    Drag(board, {1, 2, 6});
    ASSERT_TRUE(board.GiveTip());
    // 7 touches the old end 6, not the start: the path must not jump there.
    EXPECT_FALSE(board.Enter(7));
    // The stroke stays open through the hint, so the next cell is taken without a new touch, but
    // it is now measured from the start 0.
    EXPECT_TRUE(board.Enter(4));
    EXPECT_EQ(board.paths(), Ints({0, 4}));
}

TEST(FillBoard, ANewLevelForgetsTheLastOne) {
    FillBoard board;
    ASSERT_TRUE(board.Start(Level(2, 2, 0, {}, Ints{0, 1, 3, 2})));
    Drag(board, {1, 3, 2});
    ASSERT_TRUE(board.Solved());
    // The new level starts with the old stroke never lifted. The stroke, the path, the solve and
    // the answer must all go, or the first Enter would draw without a touch.
    ASSERT_TRUE(board.Start(Level(3, 3, 4, {0})));
    EXPECT_FALSE(board.Solved());
    EXPECT_FALSE(board.IsStart());
    EXPECT_EQ(board.paths(), Ints{4});
    EXPECT_TRUE(board.tipedPath().empty());
    // Nine cells less the hole, counted for the new level and not carried over.
    EXPECT_EQ(board.NeedCount(), 8);
    EXPECT_FALSE(board.GiveTip());
}

TEST(FillBoard, ALevelNoParseWouldGiveLeavesAnEmptyBoard) {
    // No columns, a start just past cells 0 to 15, and a start that is itself a hole.
    const FillLevelModel levels[] = {Level(0, 4, 0), Level(4, 4, 16), Level(4, 4, 5, {5})};
    for (const auto& level : levels) {
        FillBoard board;
        EXPECT_FALSE(board.Start(level));
        EXPECT_EQ(board.TouchDown(level.point), FillBoard::Down::Ignored);
        EXPECT_FALSE(board.Enter(0));
        board.Lift();
        // A refused level raises nothing at all, not even the message about the beginner hand that
        // a proper start gives.
        EXPECT_TRUE(board.TakeEvents().empty());
    }
}

// What the view carries out, action by action, on the beginner level and on any other.
TEST(FillBoard, EachActionRaisesTheEventsItsViewCarriesOut) {
    const FillEvent sound = modes::PlaySound{fill::kFillSound}, redraw = modes::Redraw{}, won = modes::Won{};
    auto hand = [](NewBieState state) { return FillEvent{modes::NewbieTip{state}}; };
    for (const bool newbie : {true, false}) {
        FillBoard board;
        ASSERT_TRUE(board.Start(Level(3, 2, 0, {}, Ints{0, 3, 4, 1, 2, 5}), newbie));
        // The lift is the one action that raises an event on the beginner level and none
        // elsewhere: there the hand is asked to come back after a delay.
        const Events lifted = newbie ? Events{hand(NewBieState::DelayPlay)} : Events{};
        // The steps share one board and run in order, so each builds on the state the last one
        // left; moving or removing one changes what the later ones raise.
        struct Step {
            const char* name;
            std::function<void()> act;
            Events events;
        };
        const Step steps[] = {
            {"the start", [] {}, {hand(newbie ? NewBieState::Play : NewBieState::Close)}},
            {"down where there is no cell", [&] { board.TouchDown(7); }, {}},
            {"down off the path", [&] { board.TouchDown(3); }, {hand(NewBieState::Close)}},
            {"an enter without a stroke", [&] { board.Enter(1); }, {}},
            {"the lift", [&] { board.Lift(); }, lifted},
            {"down on the path", [&] { board.TouchDown(0); }, {hand(NewBieState::Close), sound, redraw}},
            {"a refused step", [&] { board.Enter(2); }, {}},
            {"a step", [&] { board.Enter(1); }, {sound, redraw}},
            {"a cut", [&] { board.Enter(0); }, {sound, redraw}},
            {"a hint", [&] { board.GiveTip(); }, {redraw}},
            {"the steps of the solve",
             [&] {
                 // The touch gives the close, a sound and a redraw, and the five cells give a
                 // sound and a redraw each. Won comes once, after the redraw of the last cell.
                 board.TouchDown(0);
                 for (int cell : {3, 4, 1, 2, 5}) board.Enter(cell);
             },
             {hand(NewBieState::Close), sound, redraw, sound, redraw, sound, redraw, sound, redraw, sound,
              redraw, sound, redraw, won}},
            {"anything once solved",
             [&] {
                 board.TouchDown(0);
                 board.Enter(3);
                 // On the beginner level a lift would normally bring the hand back; once the level
                 // is solved it does not.
                 board.Lift();
                 board.GiveTip();
             },
             {}},
        };
        for (const Step& step : steps) {
            step.act();
            // Taking the events also empties the list, so each comparison sees what its own step
            // raised.
            EXPECT_EQ(board.TakeEvents(), step.events) << step.name << (newbie ? ", beginner level" : "");
        }
    }
}

// A step is a value: only the one the board itself gives for its cell is applied.
TEST(FillBoard, ApplyTakesOnlyTheStepCheckEnterGives) {
    using K = PathStep::Kind;
    FillBoard board;
    ASSERT_TRUE(board.Start(Level(4, 4, 0)));
    // The step itself would be right, and the same one is taken two lines later. It is refused
    // here because no finger is down.
    EXPECT_FALSE(board.Apply({K::Append, 1, -1})) << "no stroke";
    board.TouchDown(0);
    EXPECT_TRUE(board.Apply({K::Append, 1, -1}));
    // Clears what the touch and the first step raised, so that the check after the loop sees just
    // the refused steps.
    board.TakeEvents();
    const PathStep refused[] = {
        {K::Append, 3, -1},   // not next to the end
        {K::Append, 6, 2},    // a diagonal through the wrong corner
        {K::Append, 6, -1},   // a diagonal without its corner
        {K::Cut, 5, -1},      // a cut to a cell off the path
        {K::Append, 0, -1},   // the start again
        {K::Append, 16, -1},  // off the grid
    };
    for (const PathStep& step : refused) {
        EXPECT_FALSE(board.Apply(step)) << step.cell << " through " << step.corner;
        EXPECT_EQ(board.paths(), (Ints{0, 1})) << step.cell << " through " << step.corner;
    }
    EXPECT_TRUE(board.TakeEvents().empty());
    // From 1 to 6 the corner lies in the column of 1 and the row of 6, which is cell 5. Cell 2,
    // tried above, is the other corner. A corner of -1 stands for a straight step.
    ASSERT_EQ(board.CheckEnter(6), (PathStep{K::Append, 6, 5}));
    // One step, two cells: the corner 5 goes onto the path before the target 6. The step is
    // written by hand, as its value counts and not where it came from.
    EXPECT_TRUE(board.Apply({K::Append, 6, 5}));
    EXPECT_EQ(board.paths(), (Ints{0, 1, 5, 6}));
}

TEST(FillBoard, DirectionsNameTheSideOfTheNewCell) {
    FillBoard board;
    ASSERT_TRUE(board.Start(Level(4, 4, 0)));
    // The result is the side of the second cell that faces the first: 1 lies above 5, so the line
    // enters 1 from below, and the answer is Down.
    EXPECT_EQ(board.GetDirection(5, 1), D::Down);
    EXPECT_EQ(board.GetDirection(5, 9), D::Up);
    EXPECT_EQ(board.GetDirection(5, 4), D::Right);
    EXPECT_EQ(board.GetDirection(5, 6), D::Left);
    // Each of the two functions knows its own kind of neighbour: this one gives None for a
    // diagonal, and GetDirection2 gives None for a cell in the same row.
    EXPECT_EQ(board.GetDirection(5, 10), D::None);
    EXPECT_EQ(board.GetDirection2(5, 8), D::RightUp);
    EXPECT_EQ(board.GetDirection2(5, 10), D::LeftUp);
    EXPECT_EQ(board.GetDirection2(5, 2), D::LeftDown);
    EXPECT_EQ(board.GetDirection2(5, 0), D::RightDown);
    EXPECT_EQ(board.GetDirection2(5, 6), D::None);
    EXPECT_EQ(FillBoard::ReverseDirection(D::Up), D::Down);
    EXPECT_EQ(FillBoard::ReverseDirection(D::Left), D::Right);
    // Middle, the side of a path's end, is its own reverse, while a diagonal has none and gives
    // None.
    EXPECT_EQ(FillBoard::ReverseDirection(D::Middle), D::Middle);
    EXPECT_EQ(FillBoard::ReverseDirection(D::LeftUp), D::None);
    using Around = std::vector<std::pair<D, int>>;
    EXPECT_EQ(board.GetAroundBlock(0), (Around{{D::Down, 4}, {D::Right, 1}}));
    // Sides that would leave the grid are left out. Cell 7 ends its row, so 8, the next number, is
    // not given as its right neighbour.
    EXPECT_EQ(board.GetAroundBlock(7), (Around{{D::Up, 3}, {D::Down, 11}, {D::Left, 6}}));
}

TEST(FillBoard, PiecesRunFromTheStartStubToTheEnd) {
    FillBoard board;
    ASSERT_TRUE(board.Start(Level(4, 4, 0)));
    using P = fill::Piece;
    // A path of the start alone has no pieces; the stub stands in for it until a second cell is
    // there.
    EXPECT_TRUE(board.Pieces({0}).empty());
    EXPECT_TRUE(FillBoard::ShowsStartStub({0}));
    EXPECT_FALSE(FillBoard::ShowsStartStub({0, 1}));
    // There is one piece for each cell. The first has no side to come in by, the last goes out to
    // Middle, and the side a cell is left by faces the side the next one is entered by.
    EXPECT_EQ(board.Pieces({0, 1}), (std::vector<P>{{0, D::None, D::Right}, {1, D::Left, D::Middle}}));
    EXPECT_EQ(board.Pieces({0, 1, 5, 4, 8}), (std::vector<P>{{0, D::None, D::Right},
                                                             {1, D::Left, D::Down},
                                                             {5, D::Up, D::Left},
                                                             {4, D::Right, D::Down},
                                                             {8, D::Up, D::Middle}}));
}

TEST(FillBoard, TheGridIsCentredAndScaledToFitItsRectangle) {
    // Cells take 180 units: 7 by 5 is 1260 by 900 in 1000 by 1200, so the width decides. For 5 by
    // 8 it is 900 by 1440 and the height does. A 3 by 3 board would have room to grow, but the
    // scale stops at 1.
    EXPECT_FLOAT_EQ(fill::BoardScale(7, 5, 1000, 1200), 1000.0f / 1260.0f);
    EXPECT_FLOAT_EQ(fill::BoardScale(3, 3, 1000, 1200), 1.0f);
    EXPECT_FLOAT_EQ(fill::BoardScale(5, 8, 1000, 1200), 1200.0f / 1440.0f);
    auto origin = fill::GridOriginFor(4, 3);
    // The origin is the centre of cell 0: three gaps of 180 across four columns put it 270 to the
    // left, and two gaps down three rows put it 180 up.
    EXPECT_FLOAT_EQ(origin.x, -270);
    EXPECT_FLOAT_EQ(origin.y, 180);
}

}  // namespace
