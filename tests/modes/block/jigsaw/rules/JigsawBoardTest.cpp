// The board's rules: drags and the snapping shadow, drops on the board, in the tray, outside it
// and onto placed pieces, the undo list, restart, hints, the guided first level and the win.
#include <gtest/gtest.h>

#include <algorithm>

#include "modes/block/jigsaw/rules/JigsawBoard.h"
#include "modes/block/jigsaw/rules/JigsawLevelText.h"
#include "tests/modes/block/jigsaw/rules/JigsawTestLevels.h"

namespace {

using namespace jigsaw;
using jigsawtest::Quarters;

// The tray is given by its centre, width and height, so it spans y -850 to -550, clear below the
// board's bottom edge at y -418.
BoardFrame Frame() {
    BoardFrame f;
    f.tray = {{0, -700}, 1000, 300};
    return f;
}

// Positions have their origin at the board's middle, and a piece's position is the bottom-left
// corner of its bounding box. Googletest builds a new fixture for each test, so no board state
// carries over.
class Board : public ::testing::Test {
protected:
    // Discards the events raised by the start, so a test reads just those its own actions cause.
    // The lesson test calls the board's own Start because it needs the opening tip.
    void Start(const JigsawLevelModel& level, bool guided = false) {
        board.Start(level, Frame(), guided);
        board.TakeEvents();
    }
    // The finger that puts piece `id`'s corner at `corner`: the piece hangs from the middle of
    // its bottom edge.
    Vec2 FingerFor(int id, Vec2 corner) const {
        // Move takes the finger's place, not the corner's. A quarter is 250 * 836 / 500 = 418
        // wide, so its finger is 209 to the right of the corner.
        return corner + Vec2{board.GetPiece(id)->mesh.size.x / 2, 0};
    }
    // One Move is enough to pick the piece up and carry it; the drop itself is judged at Release.
    void Drop(int id, Vec2 corner) {
        board.Move(id, FingerFor(id, corner));
        board.Release();
    }
    void DropHome(int id) { Drop(id, board.GetPiece(id)->putPosition); }
    // Empties the whole event queue and keeps the events of type E in their order. Events of other
    // types are lost, so a test that compares two types must take the queue once and search that
    // list.
    template <class E>
    std::vector<E> Taken() {
        std::vector<E> out;
        for (const auto& e : board.TakeEvents())
            if (auto* x = std::get_if<E>(&e)) out.push_back(*x);
        return out;
    }

    JigsawBoard board;
};

TEST_F(Board, APieceDroppedOnItsPlaceIsRightAndOneStepOffIsPlacedButNot) {
    Start(Quarters());
    const Vec2 home = board.GetPiece(0)->putPosition;
    // Piece 0's home is (-418, -418) and a grid step is 83.6. An offset of 30 is under half a step
    // (41.8) and snaps back home. A step right or up stays on the board but is wrong, and a step
    // left reaches x -501.6, off the board, so the piece goes to the tray.
    const struct {
        const char* name;
        Vec2 corner;
        JigsawBlockState state;
        bool right;
    } cases[] = {
        {"on its place", home, JigsawBlockState::InPlayArea, true},
        {"a little off, snapped", home + Vec2{30, -30}, JigsawBlockState::InPlayArea, true},
        {"one grid step right", home + Vec2{kGrid, 0}, JigsawBlockState::InPlayArea, false},
        {"one grid step up", home + Vec2{0, kGrid}, JigsawBlockState::InPlayArea, false},
        {"partly off the board", home + Vec2{-kGrid, 0}, JigsawBlockState::InDwonArea, false},
        {"in the tray", {0, -700}, JigsawBlockState::InDwonArea, false},
    };
    for (const auto& c : cases) {
        // Each case must start with piece 0 back in the tray, whatever the case before did with
        // it.
        board.Reset();
        Drop(0, c.corner);
        const Piece* p = board.GetPiece(0);
        EXPECT_EQ(p->state, c.state) << c.name;
        EXPECT_EQ(p->isPutRight, c.right) << c.name;
        if (c.state == JigsawBlockState::InDwonArea) {
            // A refused piece returns to its own tray place instead of lying where it was let go.
            EXPECT_EQ(p->position, p->downPosition) << c.name;
        }
    }
}

TEST_F(Board, TheShadowSnapsAndShowsOnlyInsideTheBoard) {
    Start(Quarters());
    const Vec2 home = board.GetPiece(3)->putPosition;
    // Piece 3's home is (0, 0). Offsets of 20 and 41 are both below half a step, 41.8, so the
    // shadow rounds back to home.
    ASSERT_TRUE(board.Move(3, FingerFor(3, home + Vec2{20, 41})));
    EXPECT_EQ(board.GetPiece(3)->state, JigsawBlockState::Moving);
    EXPECT_EQ(board.GetShadow().piece, 3);
    EXPECT_NEAR(board.GetShadow().position.x, home.x, 1e-3);
    EXPECT_NEAR(board.GetShadow().position.y, home.y, 1e-3);
    EXPECT_TRUE(board.GetShadow().visible);
    // The piece would now span x 83.6 to 501.6, while the board ends at 418. The shadow hides but
    // the drag goes on.
    board.Move(3, FingerFor(3, home + Vec2{kGrid, 0}));
    EXPECT_FALSE(board.GetShadow().visible) << "past the right edge";
    board.Release();
    // Release clears the drag state; -1 stands for no piece in both the shadow and the moving id.
    EXPECT_EQ(board.GetShadow().piece, -1);
    EXPECT_EQ(board.CurrentMovingId(), -1);
}

TEST_F(Board, ADropOntoAPlacedPieceIsAskedAtTheDrop) {
    Start(Quarters());
    DropHome(0);
    // Piece 1 comes in from outside the board onto piece 0's place and is let go at once.
    board.Move(1, FingerFor(1, {-600, -300}));
    // A second Move without a Release continues the same drag.
    board.Move(1, FingerFor(1, board.GetPiece(0)->putPosition));
    // The shadow tests the board's bounds and not the pieces lying there, so it shows even over a
    // taken place.
    EXPECT_TRUE(board.GetShadow().visible);
    board.Release();
    EXPECT_EQ(board.GetPiece(1)->state, JigsawBlockState::InDwonArea);
    EXPECT_EQ(board.GetPiece(0)->state, JigsawBlockState::InPlayArea);
    // Beside it, sharing an edge, it goes down.
    DropHome(1);
    // Quarters that share an edge do not count as overlapping, because the outlines compared are
    // shrunk inward.
    EXPECT_TRUE(board.GetPiece(1)->isPutRight);
}

TEST_F(Board, TheOverlapQueryIsTheSeamTheDropAsks) {
    Start(Quarters());
    DropHome(0);
    int asked = 0;
    // The query replaces the board's own overlap test, and returning true refuses the drop. Piece
    // 2's home is free, so its return to the tray can come from nothing but this answer. The list
    // of placed pieces leaves out the moving one.
    board.SetOverlapQuery([&](const Piece& moving, Vec2 at, const std::vector<const Piece*>& placed) {
        ++asked;
        EXPECT_EQ(moving.id, 2);
        EXPECT_LT(Length(at - moving.putPosition), 0.01f);
        EXPECT_EQ(placed.size(), 1u);
        return true;
    });
    board.Move(2, FingerFor(2, board.GetPiece(2)->putPosition));
    EXPECT_EQ(asked, 0) << "not while dragging";
    board.Release();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(board.GetPiece(2)->state, JigsawBlockState::InDwonArea);
}

TEST_F(Board, TheUndoListKeepsPlacedPiecesInOrderOnce) {
    Start(Quarters());
    DropHome(0);
    DropHome(1);
    EXPECT_EQ(board.PuttedList(), (std::vector<int>{0, 1}));
    // Picked up again and put elsewhere on the board: it keeps its place in the list.
    Drop(0, board.GetPiece(2)->putPosition);
    // Piece 0 now lies on piece 2's empty place. Moving a placed piece neither adds a second entry
    // nor sends it to the end.
    EXPECT_EQ(board.PuttedList(), (std::vector<int>{0, 1}));
    // Dropped in the tray: it leaves the list.
    Drop(0, {0, -700});
    EXPECT_EQ(board.PuttedList(), (std::vector<int>{1}));
    board.TakeEvents();
    // Undo sends the last listed piece, 1, back to the tray. The list is then empty, so the button
    // is reported off.
    board.Undo();
    EXPECT_EQ(board.GetPiece(1)->state, JigsawBlockState::InDwonArea);
    EXPECT_EQ(Taken<modes::UndoAvailable>(), (std::vector<modes::UndoAvailable>{{false}}));
    // With an empty list Undo moves nothing but still reports the button's state.
    board.Undo();
    EXPECT_EQ(Taken<modes::UndoAvailable>(), (std::vector<modes::UndoAvailable>{{false}}))
        << "nothing to undo";
}

TEST_F(Board, TheUndoButtonIsOnWhilePlayerPlacedPiecesLie) {
    Start(Quarters());
    DropHome(0);
    EXPECT_EQ(Taken<modes::UndoAvailable>(), (std::vector<modes::UndoAvailable>{{true}}));
    Drop(0, {0, -700});
    EXPECT_EQ(Taken<modes::UndoAvailable>(), (std::vector<modes::UndoAvailable>{{false}}));
}

TEST_F(Board, EachDropVibratesThenPlaysTheLineSoundOfTheCount) {
    JigsawLevelModel level;
    // Nine one-cell pieces in a row at the bottom, the rest of the board one fixed piece.
    for (int i = 0; i < 9; ++i)
        level.blockData.push_back(jigsawtest::Piece({jigsawtest::Box(50 * i, 0, 50, 50)}, i + 1));
    Start(level);
    std::vector<int> sounds;
    // The queue is taken once per drop and kept whole, since the order between two event types is
    // what is compared.
    for (int i = 0; i < 9; ++i) {
        DropHome(i);
        const auto events = board.TakeEvents();
        const auto vib = std::find_if(events.begin(), events.end(), [](const auto& e) {
            return std::holds_alternative<modes::Vibrate>(e);
        });
        const auto snd = std::find_if(events.begin(), events.end(), [](const auto& e) {
            return std::holds_alternative<modes::PlaySound>(e);
        });
        // The iterators are dereferenced below, so a missing event has to end the test here.
        ASSERT_NE(vib, events.end());
        ASSERT_NE(snd, events.end());
        EXPECT_LT(vib - events.begin(), snd - events.begin()) << "vibration first";
        sounds.push_back(std::get<modes::PlaySound>(*snd).sound);
    }
    // The sound is 14 plus the number of pieces placed before, held at 21: the eighth drop gives
    // 14 + 7 = 21 and the ninth stays there.
    EXPECT_EQ(sounds, (std::vector<int>{14, 15, 16, 17, 18, 19, 20, 21, 21}));
}

TEST_F(Board, FixedPiecesLieRightFromTheStartAndStayOnRestart) {
    // Quarters gives the named pieces colorId 0, which makes them fixed.
    Start(Quarters({0, 2}));
    for (int id : {0, 2}) {
        EXPECT_TRUE(board.GetPiece(id)->isPutRight);
        EXPECT_EQ(board.GetPiece(id)->state, JigsawBlockState::InPlayArea);
        EXPECT_FALSE(board.Move(id, {0, 0})) << "a fixed piece is never dragged";
    }
    DropHome(1);
    // Restart returns piece 1 to the tray but leaves the fixed pieces, which are not in the undo
    // list either.
    board.Reset();
    EXPECT_TRUE(board.GetPiece(0)->isPutRight);
    EXPECT_EQ(board.GetPiece(1)->state, JigsawBlockState::InDwonArea);
    EXPECT_TRUE(board.PuttedList().empty());
}

TEST_F(Board, TheLastRightPieceWinsOnceAndLaterTouchesChangeNothing) {
    // With three quarters fixed, a single right drop completes the board.
    Start(Quarters({0, 1, 2}));
    EXPECT_FALSE(board.Solved());
    DropHome(3);
    auto events = board.TakeEvents();
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const auto& e) { return std::holds_alternative<modes::Won>(e); }),
              1);
    EXPECT_TRUE(board.Won());
    // A tap in the moments before the settlement: no second win, nothing moves.
    EXPECT_FALSE(board.Move(3, {0, 0}));
    board.Release();
    // After the win even a restart is ignored: piece 3 stays put and no event is raised.
    board.Reset();
    EXPECT_TRUE(board.TakeEvents().empty());
    EXPECT_TRUE(board.GetPiece(3)->isPutRight);
}

TEST_F(Board, HintsShowPiecesInOrderSkippingRightAndShownOnes) {
    Start(Quarters());
    DropHome(0);
    board.TakeEvents();
    // Piece 0 already lies right, so the first hint goes to piece 1. Each further call passes over
    // pieces hinted before.
    EXPECT_EQ(board.Hint(), 1);
    EXPECT_EQ(Taken<HintShown>(), (std::vector<HintShown>{{0, 1}}));
    EXPECT_EQ(board.Hint(), 2);
    EXPECT_EQ(board.Hint(), 3);
    EXPECT_EQ(board.Hint(), std::nullopt) << "no piece left to show: no item is taken";
    board.Reset();
    EXPECT_EQ(board.TipedList(), (std::vector<int>{1, 2, 3})) << "restart keeps the hints";
}

TEST_F(Board, TheLessonTakesPiecesThreeTwoOneZero) {
    board.Start(Quarters(), Frame(), true);
    EXPECT_EQ(Taken<modes::NewbieTip>(), (std::vector<modes::NewbieTip>{{NewBieState::TIP_1}}));
    EXPECT_FALSE(board.Move(0, {0, 0})) << "not the piece the lesson waits for";
    // The right piece dropped one step off: back to the tray, the step's hint again.
    Drop(3, board.GetPiece(3)->putPosition - Vec2{kGrid, 0});
    // This place is on the board and free, and outside the lesson the piece would stay there. In
    // the lesson a drop counts just on the right place.
    EXPECT_EQ(board.GetPiece(3)->state, JigsawBlockState::InDwonArea);
    EXPECT_EQ(Taken<modes::NewbieTip>(),
              (std::vector<modes::NewbieTip>{{NewBieState::Close}, {NewBieState::TIP_1}}));
    // Indexed by step: the tip expected last after pieces 3, 2, 1 and 0 are dropped, in that
    // order.
    const NewBieState after[] = {NewBieState::TIP_2, NewBieState::TIP_3, NewBieState::TIP_4,
                                 NewBieState::Close};
    int step = 0;
    for (int id : {3, 2, 1, 0}) {
        DropHome(id);
        EXPECT_TRUE(board.GetPiece(id)->isPutRight) << id;
        const auto tips = Taken<modes::NewbieTip>();
        ASSERT_FALSE(tips.empty());
        // A drop can raise Close before the next tip, so the last event is the one that tells the
        // step.
        EXPECT_EQ(tips.back().state, after[step++]) << id;
        if (id == 1) {
            board.Undo();
            EXPECT_TRUE(board.GetPiece(1)->isPutRight) << "undo does nothing in the lesson";
        }
    }
    EXPECT_TRUE(board.PuttedList().empty()) << "lesson drops are not recorded for undo";
    EXPECT_TRUE(board.Won());
}

TEST_F(Board, ALevelFromTextWithOnlyFixedPiecesIsRefused) {
    std::string error;
    // Fixed pieces are written with colorId 0 and read back as not movable, which leaves the
    // parser nothing to drag.
    EXPECT_FALSE(ParseLevel(WriteLevel(Quarters({0, 1, 2, 3})), "all_fixed", error));
    EXPECT_NE(error.find("no movable piece"), std::string::npos) << error;
}

}  // namespace
