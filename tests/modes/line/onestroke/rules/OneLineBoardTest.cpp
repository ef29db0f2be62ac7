// The one-stroke board's rules: taps and drags, double and one-way lines, undo, restart, the
// hint, the tutorial of the first level and the solve.
#include <gtest/gtest.h>

#include "modes/line/onestroke/rules/OneLineBoard.h"
#include "modes/line/onestroke/rules/OneLineLevelText.h"

namespace {

using namespace onestroke;
using modes::NewbieTip;
using modes::PlaySound;
using modes::UndoAvailable;
using modes::Vibrate;
using modes::Won;
using Ints = std::vector<int>;

// A level from points in board coordinates and the solution through them.
OneLineLevelModel Level(std::vector<OneLineVec2> points, Ints path, Ints types) {
    OneLineLevelModel m;
    m.position = std::move(points);
    m.PointCount = static_cast<int>(m.position.size());
    m.bestPath = std::move(path);
    m.lineType = std::move(types);
    for (size_t i = 0; i + 1 < m.bestPath.size(); ++i)
        m.DrawLine.push_back({m.bestPath[i], m.bestPath[i + 1]});
    m.LineCount = static_cast<int>(m.DrawLine.size());
    return m;
}

// The triangle 0 (0,0), 1 (100,0), 2 (100,100), solved 0 -> 1 -> 2 -> 0.
OneLineLevelModel Triangle() {
    return Level({{0, 0}, {100, 0}, {100, 100}}, {0, 1, 2, 0}, {0, 0, 0});
}

struct TestBoard {
    explicit TestBoard(const OneLineLevelModel& level, bool tutorial = false) {
        board.Start(level, tutorial);
        board.TakeEvents();
    }
    void Tap(int point) { board.OnPostSquareInput(InputState::OnBlockButtonDown, point); }
    void Move(float x, float y) { board.OnPostSquareInput(InputState::OnInputEnter, -1, OneLineVec2{x, y}); }
    void Up() { board.OnPostSquareInput(InputState::OnInputUP, -1); }
    int Drawn() const { return static_cast<int>(board.PathLine().size()); }
    template <class E>
    std::vector<E> Taken() {
        std::vector<E> found;
        for (auto& e : board.TakeEvents())
            if (auto* x = std::get_if<E>(&e)) found.push_back(*x);
        return found;
    }
    OneLineBoard board;
};

TEST(OneLineBoard, ATriangleDrawnOutOfSolutionOrderStillWins) {
    TestBoard t(Triangle());
    t.Tap(1);
    EXPECT_EQ(t.board.CurrClickPoint(), 1);
    EXPECT_EQ(t.Drawn(), 0);
    t.Tap(0);
    EXPECT_EQ(t.board.PathLine(), Ints{0});
    t.Tap(1);  // that line is drawn
    EXPECT_EQ(t.Drawn(), 1);
    t.Tap(2);
    EXPECT_EQ(t.board.PathLine(), Ints({0, 2}));
    EXPECT_TRUE(t.Taken<Won>().empty());
    EXPECT_FALSE(t.board.Solved());
    t.Tap(1);
    EXPECT_EQ(t.board.PathLine(), Ints({0, 2, 1}));
    EXPECT_TRUE(t.board.IsFinished());
    EXPECT_TRUE(t.board.Solved());
    EXPECT_EQ(t.Taken<Won>().size(), 1u);
}

// A segment is a move, checked against the stroke's point, the undrawn lines and their direction
// before anything changes.
TEST(OneLineBoard, AMoveIsCheckedBeforeItIsApplied) {
    // 0 -> 1 ordinary, 1 -> 2 one-way, 2 -> 0 ordinary.
    const auto level = Level({{0, 0}, {100, 0}, {100, 100}}, {0, 1, 2, 0}, {0, 2, 0});
    const struct {
        const char* name;
        Ints taps;  // before the move
        StrokeMove move;
        bool applies;
    } cases[] = {
        {"along an undrawn line", {0}, {0, 1}, true},
        {"an ordinary line backwards", {1}, {0, 0}, true},
        {"a one-way line forward", {1}, {1, 2}, true},
        {"no stroke begun", {}, {0, 1}, false},
        {"from another point than the stroke's", {2}, {0, 1}, false},
        {"to a point the line does not reach", {0}, {0, 2}, false},
        {"a line already drawn", {0, 1}, {0, 0}, false},
        {"a one-way line backwards", {2}, {1, 1}, false},
        {"no such line", {0}, {3, 1}, false},
        {"a line before the first", {0}, {-1, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard t(level);
        for (int p : c.taps) t.Tap(p);
        t.board.TakeEvents();
        const Ints path = t.board.PathLine();
        const int point = t.board.CurrClickPoint(), revision = t.board.Revision();
        EXPECT_EQ(t.board.CanApply(c.move), c.applies);
        EXPECT_EQ(t.board.Apply(c.move), c.applies);
        if (c.applies) {
            EXPECT_EQ(t.Drawn(), static_cast<int>(path.size()) + 1);
            EXPECT_EQ(t.board.CurrClickPoint(), c.move.to);
            EXPECT_EQ(t.Taken<UndoAvailable>(), std::vector<UndoAvailable>{{true}});
            EXPECT_TRUE(t.board.Undo());
            EXPECT_EQ(t.Drawn(), 0);
        } else {
            EXPECT_EQ(t.board.PathLine(), path);
            EXPECT_EQ(t.board.CurrClickPoint(), point);
            EXPECT_EQ(t.board.Revision(), revision);
            EXPECT_TRUE(t.board.TakeEvents().empty());
        }
    }
}

TEST(OneLineBoard, AOneWayLineIsDrawnForwardOnlyButItsEndMayBeginTheStroke) {
    // 0 -> 1 ordinary, 1 -> 2 one-way.
    const auto level = Level({{0, 0}, {100, 0}, {200, 0}}, {0, 1, 2}, {0, 2});
    TestBoard t(level);
    EXPECT_TRUE(t.board.IsCanClickPoint(2));
    t.Tap(2);  // a start on the one-way line's end is accepted
    EXPECT_EQ(t.board.CurrClickPoint(), 2);
    t.Move(95, 0);  // a drag toward 1 draws nothing
    t.Tap(1);       // nor does a tap
    EXPECT_EQ(t.Drawn(), 0);
    EXPECT_FALSE(t.board.CheckPointToLine(1, 2));
    EXPECT_TRUE(t.board.CheckPointToLine(2, 1));
    t.Up();
    EXPECT_EQ(t.board.CurrClickPoint(), -1);  // lifting with nothing drawn ends the stroke
    t.Tap(1);
    t.Tap(2);
    EXPECT_EQ(t.board.PathLine(), Ints{1});
    EXPECT_EQ(t.board.CurrClickPoint(), 2);
    // From 2 nothing is left that may leave it: only the ordinary line 0-1 is undrawn.
    EXPECT_FALSE(t.board.IsCanClickPoint(2));
}

// A stroke that must begin on the tail of a one-way line (nothing else touches that point).
TEST(OneLineBoard, TheTailOfAOneWayLineBeginsTheStroke) {
    TestBoard t(Level({{0, 0}, {100, 0}, {200, 0}}, {0, 1, 2}, {2, 0}));
    EXPECT_FALSE(t.board.IsCanClickPoint(0));
    EXPECT_TRUE(t.board.CanBeginAt(0));
    t.Tap(0);
    EXPECT_EQ(t.board.CurrClickPoint(), 0);
    t.Tap(1);
    t.Tap(2);
    EXPECT_TRUE(t.board.IsFinished());
}

TEST(OneLineBoard, ADragDrawsOnlyPastThePointAndWithinTenDegrees) {
    const struct {
        float x, y;
        bool draws;
    } cases[] = {
        {105, 15, true},   // about 8.1 degrees off, 106 away
        {95, 5, false},    // not far enough
        {100, 20, false},  // 11.3 degrees off
        {-105, 0, false},  // the wrong way
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        TestBoard t(Level({{0, 0}, {100, 0}, {100, 100}}, {0, 1, 2}, {0, 0}));
        t.Tap(0);
        t.Move(c.x, c.y);
        EXPECT_EQ(t.Drawn(), c.draws ? 1 : 0);
        EXPECT_EQ(t.board.CurrClickPoint(), c.draws ? 1 : 0);
        EXPECT_EQ(t.board.PreviewPoint(), c.draws ? 1 : 0);
        EXPECT_EQ(t.Taken<Vibrate>().size(), c.draws ? 1u : 0u);
    }
}

TEST(OneLineBoard, OneMoveDrawsEverySegmentItPassesInListOrder) {
    // Three points on a line: a finger beyond the last has passed both segments.
    TestBoard t(Level({{0, 0}, {100, 0}, {200, 0}}, {0, 1, 2}, {0, 0}));
    t.Tap(0);
    t.Move(210, 0);
    EXPECT_EQ(t.board.PathLine(), Ints({0, 1}));
    EXPECT_TRUE(t.board.IsFinished());
    // One sound for the move, by the count after it.
    EXPECT_EQ(t.Taken<PlaySound>(), std::vector<PlaySound>{{15}});
    t.Move(300, 0);  // a finger mapped nowhere or after the solve changes nothing
    t.board.OnPostSquareInput(InputState::OnInputEnter, -1, std::nullopt);
    EXPECT_EQ(t.Drawn(), 2);
}

TEST(OneLineBoard, ADoubleLineNeedsTwoPassesAndUndoReturnsToTheOnceDrawnLook) {
    std::string error;
    auto level = onestroke::ReadLevelLine("0,0;100,0,1;0,0,1;0,100,0", 1, error);
    ASSERT_TRUE(level);
    TestBoard t(*level);
    // Three traversals, two line views: the second pass shares the first's.
    EXPECT_EQ(t.board.ViewOf(1), 0);
    EXPECT_EQ(t.board.ViewOf(2), 2);
    t.Tap(0);
    t.Tap(1);
    EXPECT_EQ(t.board.DrawnCounts(), Ints({1, 0, 0}));
    t.Tap(0);
    EXPECT_EQ(t.board.DrawnCounts(), Ints({2, 0, 0}));
    EXPECT_EQ(t.board.CurrClickPoint(), 0);
    EXPECT_FALSE(t.board.CheckPointToLine(1, 0));  // both passes are used
    t.board.TakeEvents();
    t.board.RestoreBlcoks();
    EXPECT_EQ(t.board.DrawnCounts(), Ints({1, 0, 0}));
    EXPECT_EQ(t.board.CurrClickPoint(), 1);
    EXPECT_TRUE(t.Taken<UndoAvailable>().empty()) << "the undo button stays on while a segment is left";
    t.board.RestoreBlcoks();
    EXPECT_EQ(t.board.DrawnCounts(), Ints({0, 0, 0}));
    EXPECT_EQ(t.board.CurrClickPoint(), -1);
    EXPECT_EQ(t.Taken<UndoAvailable>(), std::vector<UndoAvailable>{{false}});
    t.board.RestoreBlcoks();  // nothing drawn: nothing to undo
    EXPECT_EQ(t.Drawn(), 0);
    EXPECT_FALSE(t.board.Undo());
}

TEST(OneLineBoard, UndoMovesTheStrokeBackAndAPointStaysVisitedWhileALineTouchesIt) {
    TestBoard t(Triangle());
    t.Tap(0);
    t.Tap(1);
    t.Tap(2);
    EXPECT_EQ(t.board.VisitedPoints(), std::vector<bool>({true, true, true}));
    t.board.RestoreBlcoks();
    EXPECT_EQ(t.board.CurrClickPoint(), 1);
    EXPECT_EQ(t.board.PathLine(), Ints{0});
    EXPECT_EQ(t.board.VisitedPoints(), std::vector<bool>({true, true, false}));
    EXPECT_TRUE(t.board.CheckPointToLine(2, 1));
    t.Tap(2);
    t.Tap(0);
    EXPECT_TRUE(t.board.IsFinished());
}

// Drawn against the solution's direction, each segment leaves the stroke at its first point:
// undo goes back to where the stroke came from, the segment's other end.
TEST(OneLineBoard, UndoGoesBackToWhereTheStrokeCameFromOnASegmentDrawnBackwards) {
    TestBoard t(Triangle());
    t.Tap(0);
    t.Tap(2);  // segment 2 (2 -> 0) drawn from 0
    t.Tap(1);  // segment 1 (1 -> 2) drawn from 2
    ASSERT_EQ(t.board.CurrClickPoint(), 1);
    t.board.RestoreBlcoks();
    EXPECT_EQ(t.board.CurrClickPoint(), 2);
    EXPECT_EQ(t.board.PathLine(), Ints{2});
    t.Tap(1);
    t.Tap(0);
    EXPECT_TRUE(t.board.IsFinished());
}

TEST(OneLineBoard, TheSoundFollowsTheCountOfDrawnSegments) {
    // A zigzag of ten points: nine segments.
    std::vector<OneLineVec2> points;
    Ints path, types;
    for (int i = 0; i < 10; ++i) {
        points.push_back({i * 100.0f, i % 2 * 100.0f});
        path.push_back(i);
        if (i) types.push_back(0);
    }
    TestBoard t(Level(points, path, types));
    t.Tap(0);
    std::vector<int> sounds;
    for (int i = 1; i < 10; ++i) {
        t.Tap(i);
        for (auto s : t.Taken<PlaySound>()) sounds.push_back(s.sound);
    }
    EXPECT_EQ(sounds, Ints({14, 15, 16, 17, 18, 19, 20, 21, 21}));  // Line3 third, Line8 from the eighth
}

TEST(OneLineBoard, HintsNumberTheSolutionThreePositionsAtATime) {
    // Five positions: 0 1 2 0 3.
    TestBoard t(Level({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {0, 1, 2, 0, 3}, {0, 0, 0, 0}));
    t.Tap(0);
    t.Tap(1);
    t.board.GiveTip();
    EXPECT_EQ(t.Drawn(), 0) << "a hint clears the drawing";
    EXPECT_EQ(t.board.CurrClickPoint(), -1);
    EXPECT_EQ(t.Taken<ShowNumber>(), std::vector<ShowNumber>({{0, 1}, {1, 2}, {2, 3}}));
    t.board.GiveTip();
    auto events = t.board.TakeEvents();
    EXPECT_EQ(events,
              std::vector<OneLineBoardEvent>({UndoAvailable{false}, ShowNumber{0, 4}, ShowNumber{3, 5},
                                              TakeOffItem{}, NewbieTip{NewBieState::Close}}));
    EXPECT_EQ(t.board.TipIndex(), 5);
    t.board.GiveTip();
    EXPECT_TRUE(t.board.TakeEvents().empty()) << "no third hint, and no item taken";
}

TEST(OneLineBoard, RestartClearsTheDrawingAndNothingWhenNothingIsDrawn) {
    TestBoard t(Triangle());
    t.board.ResetBlocks();
    EXPECT_TRUE(t.Taken<UndoAvailable>().empty());
    t.Tap(0);
    t.Tap(1);
    t.board.ResetBlocks();
    EXPECT_EQ(t.Drawn(), 0);
    EXPECT_EQ(t.board.CurrClickPoint(), -1);
    EXPECT_EQ(t.board.PathPoint().size(), 3u);
    EXPECT_EQ(t.Taken<UndoAvailable>(), std::vector<UndoAvailable>({{true}, {false}}));
}

// From the finish on, the level is over: redrawing the last segment (undo, then the same tap)
// in the time before the settlement must not solve it a second time.
TEST(OneLineBoard, TheFinishIsScheduledOnceAndAfterItEveryInputIsIgnored) {
    TestBoard t(Triangle());
    for (int p : {0, 1, 2, 0}) t.Tap(p);
    ASSERT_TRUE(t.board.IsFinished());
    EXPECT_EQ(t.Taken<Won>().size(), 1u);
    EXPECT_EQ(t.board.PreviewPoint(), -1);
    t.board.RestoreBlcoks();
    t.Tap(2);
    t.board.ResetBlocks();
    t.board.GiveTip();
    t.Move(0, 0);
    EXPECT_TRUE(t.board.TakeEvents().empty());
    EXPECT_EQ(t.Drawn(), 3);
    // A new level starts afresh.
    t.board.Start(Triangle(), false);
    EXPECT_FALSE(t.board.IsFinished());
    EXPECT_EQ(t.Drawn(), 0);
}

TEST(OneLineBoard, TheTutorialTakesTheFirstTouchOnPointZeroAndTheSolutionOrderOnly) {
    // A square with its diagonal: 0 1 2 3 0 2, six segments.
    const auto square = Level({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {0, 1, 2, 3, 0, 2}, {0, 0, 0, 0, 0});
    OneLineBoard board;
    board.Start(square, true);
    EXPECT_EQ(board.TakeEvents(),
              std::vector<OneLineBoardEvent>({UndoAvailable{false}, NewbieTip{NewBieState::TIP_1}}));
    TestBoard t(square, true);
    t.Tap(2);
    EXPECT_EQ(t.board.CurrClickPoint(), -1) << "a first touch other than point 0 is ignored";
    EXPECT_FALSE(t.board.CheckGuidanceFirstPointClick(2));
    t.Tap(0);
    t.Tap(3);  // 0-3 is the fourth segment of the solution: out of order, the drawing resets
    EXPECT_EQ(t.Drawn(), 0);
    EXPECT_EQ(t.board.CurrClickPoint(), -1);
    EXPECT_TRUE(t.Taken<PlaySound>().empty()) << "an out-of-order segment makes no sound";

    std::vector<NewBieState> tips;
    for (int p : {0, 1, 2, 3, 0, 2}) {
        t.Tap(p);
        for (auto tip : t.Taken<NewbieTip>()) tips.push_back(tip.state);
    }
    EXPECT_TRUE(t.board.IsFinished());
    EXPECT_EQ(tips, std::vector<NewBieState>({NewBieState::TIP_2, NewBieState::TIP_3, NewBieState::TIP_4,
                                              NewBieState::TIP_5, NewBieState::Close}));

    // Without the tutorial any order and any start will do.
    TestBoard free(square);
    free.Tap(2);
    free.Tap(0);
    EXPECT_EQ(free.Drawn(), 1);
}

TEST(OneLineBoard, AnUnplayableRecordGivesABoardThatIgnoresInput) {
    auto broken = Triangle();
    broken.lineType.pop_back();
    auto outside = Triangle();
    outside.bestPath[1] = 7;
    for (const auto& level : {broken, outside, OneLineLevelModel{}}) {
        EXPECT_FALSE(OneLineBoard::IsPlayable(level));
        TestBoard t(level);
        t.Tap(0);
        t.Tap(1);
        EXPECT_EQ(t.Drawn(), 0);
        EXPECT_TRUE(t.board.IsFinished());
        EXPECT_FALSE(t.board.Solved());
    }
    EXPECT_TRUE(OneLineBoard::IsPlayable(Triangle()));
}

}  // namespace
