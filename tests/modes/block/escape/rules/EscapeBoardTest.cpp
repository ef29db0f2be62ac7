// The escape board's rules: door, layout, the move test, drags within their limits, the snap,
// undo, restart, hints, the tutorial and the escape.
#include <gtest/gtest.h>

#include "modes/block/escape/rules/EscapeBoard.h"
#include "tests/modes/block/escape/rules/EscapeTestLevels.h"

namespace {

using block::BoardPoint;
using escape::ENUM_DIRECTION;
using escape::EscapeBoard;
using escape::EscapeEvent;
using escape::EscapeMoveRecord;
using escapetest::B;
using escapetest::H;
using escapetest::MakeLevel;
using escapetest::V;
using D = ENUM_DIRECTION;
using Ints = std::vector<int>;

constexpr float kPitch6 = 150;  // a 6-cell side

Ints CellsOf(const EscapeBoard& board, int id) {
    const auto* b = board.Block(id);
    return b ? b->cells : Ints{};
}

// A drag of `block` by (dx, dy) in one step, then the lift.
void Slide(EscapeBoard& board, int block, float dx, float dy) {
    ASSERT_EQ(board.TouchDown(block), EscapeBoard::Down::Dragging);
    board.DragBy(dx, dy);
    board.TouchUp(block);
}

template <class E>
int Count(const std::vector<EscapeEvent>& events) {
    int n = 0;
    for (const auto& e : events) n += std::holds_alternative<E>(e);
    return n;
}

template <class E>
std::optional<E> Last(const std::vector<EscapeEvent>& events) {
    std::optional<E> found;
    for (const auto& e : events)
        if (auto* x = std::get_if<E>(&e)) found = *x;
    return found;
}

TEST(EscapeBoardDoor, TheDoorCellGivesTheSideTheCentreAndTheLength) {
    struct Case {
        escape::EscapeLevelModel level;
        D side;
        BoardPoint centre;
        int length;
    };
    const Case cases[] = {
        // The bottom-left corner takes the bottom door.
        {MakeLevel(5, 5, 0, {{V, {5, 10}, true}}), D::EM_DOWN, {-360, -360}, 1176 / 5},
        {MakeLevel(6, 6, 17, {{H, {12, 13}, true}}), D::EM_RIGHT, {375, -75}, 1176 / 6},
        // The top-left corner of a 5 x 4 board takes the left door; its length follows the height.
        {MakeLevel(5, 4, 15, {{H, {16, 17}, true}}), D::EM_LEFT, {-360, 337.5f}, 1176 / 4},
        {MakeLevel(4, 5, 18, {{V, {10, 14}, true}}), D::EM_UP, {112.5f, 360}, 1176 / 4},
    };
    for (const Case& c : cases) {
        EscapeBoard board;
        ASSERT_TRUE(board.Start(c.level, false)) << c.level.m_nMapOut;
        EXPECT_EQ(board.DoorSide(), c.side) << c.level.m_nMapOut;
        EXPECT_EQ(board.DoorCentre(), c.centre) << c.level.m_nMapOut;
        EXPECT_EQ(board.DoorLength(), c.length) << c.level.m_nMapOut;
    }
}

TEST(EscapeBoardLayout, ABlockStandsBetweenItsEndCellsAndIsSizedByItsLength) {
    EscapeBoard board;
    ASSERT_TRUE(
        board.Start(MakeLevel(6, 6, 17, {{H, {12, 13}, true}, {H, {3, 4}}, {V, {11, 17, 23}}}), false));
    EXPECT_EQ(board.Pitch(), (BoardPoint{150, 150}));
    EXPECT_EQ(board.ImageSize(), (BoardPoint{145, 145}));
    // Halfway between the centres of cells 3 and 4.
    EXPECT_EQ(board.Block(1)->position, (BoardPoint{150, -375}));
    EXPECT_EQ(board.BlockSize(1), (BoardPoint{290, 145}));
    EXPECT_EQ(board.Block(2)->position, (BoardPoint{375, -75}));
    EXPECT_EQ(board.BlockSize(2), (BoardPoint{145, 435}));
    EXPECT_EQ(board.At(17), 2);
    EXPECT_EQ(board.At(0), -1);
    // A 5 x 5 board draws a cell's image 6 x 145 / 5 wide.
    ASSERT_TRUE(board.Start(escapetest::TutorialLevel(), false));
    EXPECT_EQ(board.ImageSize(), (BoardPoint{174, 174}));
    const auto events = board.TakeEvents();
    EXPECT_EQ(Count<escape::LevelBuilt>(events), 1);
    EXPECT_EQ(Last<modes::UndoAvailable>(events), modes::UndoAvailable{false});
}

TEST(EscapeBoardMoves, ABlockSlidesAlongItsAxisOverFreeCellsOfTheBoardOnly) {
    EscapeBoard board;
    // 6 x 6; block 1 horizontal on cells 4 and 5 (the end of row 0), block 2 vertical on 2 and 8.
    ASSERT_TRUE(board.Start(MakeLevel(6, 6, 17, {{H, {12, 13}, true}, {H, {4, 5}}, {V, {2, 8}}}), false));
    struct Case {
        int block;
        D direction;
        int n;
        bool ok;
    };
    const Case cases[] = {
        {1, D::EM_LEFT, 1, true},   {1, D::EM_LEFT, 2, false},  // over cell 3; cell 2 is block 2's
        {1, D::EM_RIGHT, 1, false},                             // cell 6 is the next row's first
        {1, D::EM_UP, 1, false},    {2, D::EM_LEFT, 1, false},  // across the axis
        {2, D::EM_DOWN, 1, false},  {2, D::EM_UP, 1, true},     // off the board; over 14
        {2, D::EM_UP, 4, true},     {2, D::EM_UP, 5, false},   {0, D::EM_RIGHT, 4, true},
        {0, D::EM_RIGHT, 5, false}, {0, D::EM_NONE, 0, false}, {9, D::EM_UP, 1, false},  // no such block
    };
    for (const Case& c : cases)
        EXPECT_EQ(board.CanMove(c.block, c.direction, c.n), c.ok)
            << "block " << c.block << " dir " << static_cast<int>(c.direction) << " n " << c.n;
}

// Released after a drag of `pitches` pitches, the block moves by the whole cells it passed and
// one more past half a pitch; the record takes it back.
TEST(EscapeBoardDrag, ReleasedBlocksSnapToWholeCellsPastHalfAPitch) {
    struct Case {
        float pitches;
        Ints cells;
        EscapeMoveRecord record;
    };
    const Case cases[] = {
        {0.5f, {2, 3}, {1, D::EM_LEFT, 0}},   {0.51f, {3, 4}, {1, D::EM_LEFT, 1}},
        {-0.5f, {2, 3}, {1, D::EM_RIGHT, 0}}, {-0.51f, {1, 2}, {1, D::EM_RIGHT, 1}},
        {1.5f, {3, 4}, {1, D::EM_LEFT, 1}},   {1.51f, {4, 5}, {1, D::EM_LEFT, 2}},
        {9, {4, 5}, {1, D::EM_LEFT, 2}},  // held at the end of the row
        {-9, {0, 1}, {1, D::EM_RIGHT, 2}},
    };
    for (const Case& c : cases) {
        EscapeBoard board;
        ASSERT_TRUE(board.Start(MakeLevel(6, 6, 17, {{H, {12, 13}, true}, {H, {2, 3}}}), false));
        Slide(board, 1, c.pitches * kPitch6, 0);
        EXPECT_EQ(CellsOf(board, 1), c.cells) << c.pitches;
        ASSERT_EQ(board.Records().size(), 1u) << c.pitches;
        EXPECT_EQ(board.Records()[0], c.record) << c.pitches;
        // The object stands on the cells it covers.
        EXPECT_FLOAT_EQ(board.Block(1)->position.x, (static_cast<float>(c.cells[0]) - 2) * kPitch6)
            << c.pitches;
        const auto events = board.TakeEvents();
        EXPECT_EQ(Last<modes::UndoAvailable>(events), modes::UndoAvailable{true}) << c.pitches;
        EXPECT_EQ(Count<modes::PlaySound>(events), 1) << c.pitches;
        EXPECT_EQ(Count<modes::Vibrate>(events), 1) << c.pitches;
    }
}

TEST(EscapeBoardDrag, ADragFollowsTheFingerAlongTheAxisInsideItsLimits) {
    EscapeBoard board;
    ASSERT_TRUE(board.Start(MakeLevel(6, 6, 17, {{H, {12, 13}, true}, {H, {2, 3}}, {V, {20, 26}}}), false));
    ASSERT_EQ(board.TouchDown(1), EscapeBoard::Down::Dragging);
    EXPECT_EQ(board.Dragged(), 1);
    const auto& border = board.Block(1)->border;
    EXPECT_FLOAT_EQ(border.m_fRowMin, 0 - 2 * kPitch6);
    EXPECT_FLOAT_EQ(border.m_fRowMax, 0 + 2 * kPitch6);
    EXPECT_FLOAT_EQ(border.m_fColumnMin, -375);
    EXPECT_FLOAT_EQ(border.m_fColumnMax, -375);
    board.DragBy(40, 99);  // y is not its axis
    board.DragBy(30, 0);
    EXPECT_EQ(board.Block(1)->position, (BoardPoint{70, -375}));
    board.DragBy(900, 0);
    EXPECT_EQ(board.Block(1)->position.x, 300);
    board.TouchUp(1);
    EXPECT_EQ(CellsOf(board, 1), Ints({4, 5}));
    EXPECT_FALSE(board.Dragged());
    // The vertical block, touched: up 1 (to the top row), down 3 (cell 2 is free now).
    ASSERT_EQ(board.TouchDown(2), EscapeBoard::Down::Dragging);
    const float y = board.Block(2)->lastPosition.y;
    board.DragBy(500, 0);
    EXPECT_FLOAT_EQ(board.Block(2)->position.y, y);
    board.DragBy(0, 1000);
    EXPECT_FLOAT_EQ(board.Block(2)->position.y, y + kPitch6);
    board.DragBy(0, -2000);
    EXPECT_FLOAT_EQ(board.Block(2)->position.y, y - 3 * kPitch6);
}

TEST(EscapeBoardDrag, OneTouchMovesABlockAtMostSixCells) {
    EscapeBoard board;
    // 5 x 16: nothing above the vertical block on cells 2 and 7.
    ASSERT_TRUE(board.Start(MakeLevel(5, 16, 74, {{H, {70, 71}, true}, {V, {2, 7}}}), false));
    const float pitch = 900.f / 16;
    ASSERT_EQ(board.TouchDown(1), EscapeBoard::Down::Dragging);
    EXPECT_FLOAT_EQ(board.Block(1)->border.m_fColumnMax, board.Block(1)->position.y + 6 * pitch);
    board.DragBy(0, 20 * pitch);
    board.TouchUp(1);
    EXPECT_EQ(CellsOf(board, 1), Ints({32, 37}));
    EXPECT_EQ(board.Records().back().m_nMoveCell, 6);
    // The next touch goes on from there.
    Slide(board, 1, 0, 20 * pitch);
    EXPECT_EQ(CellsOf(board, 1), Ints({62, 67}));
}

TEST(EscapeBoardDrag, ABlockBroughtBackExactlyLeavesNoRecordOneBroughtNearlyBackLeavesZeroCells) {
    EscapeBoard board;
    ASSERT_TRUE(board.Start(MakeLevel(6, 6, 17, {{H, {12, 13}, true}, {H, {2, 3}}}), false));
    ASSERT_EQ(board.TouchDown(1), EscapeBoard::Down::Dragging);
    board.DragBy(100, 0);
    board.DragBy(-100, 0);
    board.TouchUp(1);
    EXPECT_TRUE(board.Records().empty());
    auto events = board.TakeEvents();
    EXPECT_EQ(Count<modes::UndoAvailable>(events), 1);  // the start's only
    EXPECT_EQ(Count<modes::PlaySound>(events), 1);      // the lift still sounds

    Slide(board, 1, 30, 0);
    ASSERT_EQ(board.Records().size(), 1u);
    EXPECT_EQ(board.Records()[0], (EscapeMoveRecord{1, D::EM_LEFT, 0}));
    EXPECT_EQ(Last<modes::UndoAvailable>(board.TakeEvents()), modes::UndoAvailable{true});
    // Undoing it changes nothing on the board.
    EXPECT_TRUE(board.Undo());
    EXPECT_EQ(CellsOf(board, 1), Ints({2, 3}));
    EXPECT_EQ(board.Block(1)->position.x, 0);
    EXPECT_EQ(Last<modes::UndoAvailable>(board.TakeEvents()), modes::UndoAvailable{false});
}

TEST(EscapeBoardUndo, TakesBackTheNewestMoveFirst) {
    EscapeBoard board;
    ASSERT_TRUE(board.Start(MakeLevel(6, 6, 17, {{H, {12, 13}, true}, {H, {2, 3}}, {V, {4, 10}}}), false));
    Slide(board, 1, -2 * kPitch6, 0);  // to 0, 1: cell 3 is free
    Slide(board, 2, 0, 0);             // nothing
    ASSERT_EQ(board.TouchDown(2), EscapeBoard::Down::Dragging);
    board.DragBy(0, 2 * kPitch6);  // the escape block is not in column 4
    board.TouchUp(2);
    ASSERT_EQ(CellsOf(board, 2), Ints({16, 22}));
    Slide(board, 1, 3 * kPitch6, 0);  // into cells the vertical block left
    ASSERT_EQ(CellsOf(board, 1), Ints({3, 4}));
    ASSERT_EQ(board.Records().size(), 3u);
    EXPECT_TRUE(board.Undo());
    EXPECT_EQ(CellsOf(board, 1), Ints({0, 1}));
    EXPECT_TRUE(board.Undo());
    EXPECT_EQ(CellsOf(board, 2), Ints({4, 10}));
    EXPECT_EQ(board.At(16), -1);
    EXPECT_TRUE(board.Undo());
    EXPECT_EQ(CellsOf(board, 1), Ints({2, 3}));
    EXPECT_FALSE(board.Undo());
}

TEST(EscapeBoardEscape, TheEscapeBlockLeavesOnATouchWhenNothingStandsBeforeTheDoor) {
    struct Case {
        const char* what;
        escape::EscapeLevelModel level;
        bool escapes;
    };
    const Case cases[] = {
        {"at the door", MakeLevel(6, 6, 17, {{H, {16, 17}, true}, {V, {14, 20}}}), true},
        {"far from an open door", MakeLevel(6, 6, 17, {{H, {12, 13}, true}, {V, {2, 8}}}), true},
        {"blocked", MakeLevel(6, 6, 17, {{H, {12, 13}, true}, {V, {15, 21}}}), false},
        {"left door", MakeLevel(6, 6, 12, {{H, {16, 17}, true}}), true},
        {"left door, blocked", MakeLevel(6, 6, 12, {{H, {16, 17}, true}, {V, {13, 19}}}), false},
        {"bottom door", MakeLevel(6, 6, 3, {{V, {21, 27}, true}}), true},
        {"top door, blocked at the door", MakeLevel(6, 6, 33, {{V, {3, 9}, true}, {H, {32, 33}}}), false},
    };
    for (const Case& c : cases) {
        EscapeBoard board;
        ASSERT_TRUE(board.Start(c.level, false)) << c.what;
        board.TakeEvents();
        EXPECT_EQ(board.EscapeOpen(), c.escapes) << c.what;
        EXPECT_EQ(board.TouchDown(0), c.escapes ? EscapeBoard::Down::Escaping : EscapeBoard::Down::Dragging)
            << c.what;
        EXPECT_EQ(board.Won(), c.escapes) << c.what;
        const auto events = board.TakeEvents();
        EXPECT_EQ(Count<escape::EscapeStarted>(events), c.escapes ? 1 : 0) << c.what;
        if (c.escapes) {
            EXPECT_EQ(std::get<modes::PlaySound>(events.at(0)), modes::PlaySound{escape::kFillSound});
        }
        // An ordinary block is dragged, the door open or not.
        if (c.level.m_listEscapeCellData.size() < 2) continue;
        EscapeBoard fresh;
        ASSERT_TRUE(fresh.Start(c.level, false));
        EXPECT_EQ(fresh.TouchDown(1), EscapeBoard::Down::Dragging) << c.what;
    }
}

TEST(EscapeBoardEscape, TheExitRunsItsLengthOfImagesPastTheDoorAt1250UnitsASecond) {
    struct Case {
        escape::EscapeLevelModel level;
        bool alongX;
        float from, to;
        bool snapping;
    };
    const Case cases[] = {
        // Three cells through the right door: three image widths past the door cell's centre.
        {MakeLevel(6, 6, 17, {{H, {14, 15, 16}, true}}), true, 75, 375 + 3 * 145, true},
        {MakeLevel(6, 6, 12, {{H, {13, 14}, true}}), true, -150, -375 - 2 * 145, false},
        {MakeLevel(6, 6, 33, {{V, {15, 21}, true}}), false, 0, 375 + 2 * 145, false},
        {MakeLevel(6, 6, 3, {{V, {15, 21}, true}}), false, 0, -375 - 2 * 145, false},
        // The image width serves the vertical exits too.
        {MakeLevel(5, 6, 27, {{V, {12, 17}, true}}), false, 0, 375 + 2 * 174, false},
    };
    for (const Case& c : cases) {
        EscapeBoard board;
        ASSERT_TRUE(board.Start(c.level, false));
        board.TakeEvents();
        ASSERT_EQ(board.TouchDown(0), EscapeBoard::Down::Escaping);
        auto exit = Last<escape::EscapeStarted>(board.TakeEvents());
        ASSERT_TRUE(exit) << c.level.m_nMapOut;
        EXPECT_EQ(exit->alongX, c.alongX) << c.level.m_nMapOut;
        EXPECT_FLOAT_EQ(exit->to, c.to) << c.level.m_nMapOut;
        EXPECT_FLOAT_EQ(exit->seconds, std::abs(c.to - c.from) / 1250) << c.level.m_nMapOut;
        EXPECT_EQ(exit->snapping, c.snapping) << c.level.m_nMapOut;
    }
}

TEST(EscapeBoardEscape, OutOfTheDoorTheFinishSoundsOnceAndTheBoardTakesNoMoreInput) {
    EscapeBoard board;
    ASSERT_TRUE(board.Start(MakeLevel(6, 6, 17, {{H, {12, 13}, true}, {H, {0, 1}}}), false));
    Slide(board, 1, kPitch6, 0);
    board.TakeEvents();
    ASSERT_EQ(board.TouchDown(0), EscapeBoard::Down::Escaping);
    board.TouchUp(0);
    EXPECT_EQ(board.TouchDown(1), EscapeBoard::Down::Ignored);
    EXPECT_FALSE(board.Undo());
    EXPECT_FALSE(board.Restart(false));
    EXPECT_EQ(board.Hint([](int lo, int) { return lo; }), EscapeBoard::HintResult::None);
    EXPECT_EQ(board.TakeEvents().size(), 2u);  // the escape's sound and its exit only
    board.Escaped();
    board.Escaped();
    const std::vector<EscapeEvent> finish{modes::PlaySound{escape::kFinishLineSound}, modes::Vibrate{},
                                          modes::Won{}};
    EXPECT_EQ(board.TakeEvents(), finish);
}

// A second finger must not act on the board while a block is dragged: a hint would remove the
// dragged block, an undo or another block's drag could move a block into its free range.
TEST(EscapeBoardDrag, WhileABlockIsDraggedRestartUndoHintsAndOtherBlocksAreIgnored) {
    auto level = MakeLevel(6, 6, 17, {{H, {12, 13}, true}, {V, {15, 21}}, {H, {2, 3}}, {V, {4, 10}}});
    struct Case {
        const char* what;
        std::function<bool(EscapeBoard&)> act;  // true when it acted
    };
    const Case cases[] = {
        {"restart", [](EscapeBoard& b) { return b.Restart(false); }},
        {"undo", [](EscapeBoard& b) { return b.Undo(); }},
        {"hint",
         [](EscapeBoard& b) {
             return b.Hint([](int lo, int) { return lo; }) != EscapeBoard::HintResult::None;
         }},
        {"another block", [](EscapeBoard& b) { return b.TouchDown(3) != EscapeBoard::Down::Ignored; }},
    };
    for (const Case& c : cases) {
        EscapeBoard board;
        ASSERT_TRUE(board.Start(level, false));
        Slide(board, 3, 0, kPitch6);  // a record, so undo and restart have something to do
        ASSERT_EQ(board.TouchDown(2), EscapeBoard::Down::Dragging);
        board.DragBy(-kPitch6, 0);
        board.TakeEvents();
        EXPECT_FALSE(c.act(board)) << c.what;
        EXPECT_TRUE(board.TakeEvents().empty()) << c.what;
        EXPECT_EQ(board.Blocks().size(), 4u) << c.what;
        EXPECT_EQ(board.Dragged(), 2) << c.what;
        EXPECT_EQ(CellsOf(board, 3), Ints({10, 16})) << c.what;
        // The other finger's lift is ignored too; the dragged block's own ends the drag.
        board.TouchUp(3);
        EXPECT_EQ(board.Dragged(), 2) << c.what;
        board.TouchUp(2);
        EXPECT_EQ(CellsOf(board, 2), Ints({1, 2})) << c.what;
        EXPECT_TRUE(c.act(board)) << c.what;
    }
}

TEST(EscapeBoardDrag, ALostFingerEndsTheDragAsALift) {
    EscapeBoard board;
    ASSERT_TRUE(board.Start(MakeLevel(6, 6, 17, {{H, {12, 13}, true}, {H, {2, 3}}}), false));
    ASSERT_EQ(board.TouchDown(1), EscapeBoard::Down::Dragging);
    board.DragBy(kPitch6, 0);
    board.Release();
    EXPECT_FALSE(board.Dragged());
    EXPECT_EQ(CellsOf(board, 1), Ints({3, 4}));
    EXPECT_EQ(board.Records().size(), 1u);
    board.Release();  // nothing dragged: nothing happens
    EXPECT_EQ(board.Records().size(), 1u);
}

// The door on top groups blocks by the rows of their cells, the door on a side by the columns,
// a block standing in a line's list once per cell of it there; the list's last entry is drawn
// only when it is the only one.
TEST(EscapeBoardHint, TheNearestLineToTheDoorCountsABlockOncePerCoveredCell) {
    struct Case {
        const char* what;
        escape::EscapeLevelModel level;
        int drawn;    // what the random range gives
        int hi;       // the range's end: the list's length - 1
        int removed;  // the block removed
    };
    // Door on top, column 3: row 4 holds the vertical block once (cell 27), the horizontal one twice.
    const auto top = MakeLevel(6, 6, 33, {{V, {3, 9}, true}, {V, {15, 21, 27}}, {H, {28, 29}}});
    // Door on the right of row 1: column 5 holds the vertical block three times, the horizontal once.
    const auto right =
        MakeLevel(6, 6, 11, {{H, {6, 7}, true}, {V, {11, 17, 23}}, {H, {28, 29}}, {V, {2, 8}}});
    const auto rightFlipped =
        MakeLevel(6, 6, 11, {{H, {6, 7}, true}, {H, {28, 29}}, {V, {11, 17, 23}}, {V, {2, 8}}});
    const Case cases[] = {
        {"top, first", top, 0, 2, 1},
        {"top, second", top, 1, 2, 2},
        {"top, the last entry is never drawn", top, 2, 2, 2},
        {"right, first", right, 0, 3, 1},
        {"right, third", right, 2, 3, 1},
        {"right, past the end", right, 9, 3, 1},
        {"right, the horizontal first", rightFlipped, 0, 3, 1},
        {"right, the horizontal first, second", rightFlipped, 1, 3, 2},
    };
    for (const Case& c : cases) {
        EscapeBoard board;
        ASSERT_TRUE(board.Start(c.level, false)) << c.what;
        board.TakeEvents();
        int hi = -1;
        EXPECT_EQ(board.Hint([&](int lo, int end) {
            EXPECT_EQ(lo, 0);
            hi = end;
            return c.drawn;
        }),
                  EscapeBoard::HintResult::Removed)
            << c.what;
        EXPECT_EQ(hi, c.hi) << c.what;
        EXPECT_EQ(board.Block(c.removed), nullptr) << c.what;
        EXPECT_EQ(board.Removed(), Ints{c.removed}) << c.what;
        for (int cell : c.level.m_listEscapeCellData[static_cast<size_t>(c.removed)].m_listPosIndex)
            EXPECT_EQ(board.At(cell), -1) << c.what;
        const auto events = board.TakeEvents();
        EXPECT_EQ(Last<escape::BlockRemoved>(events), escape::BlockRemoved{c.removed}) << c.what;
        EXPECT_EQ(Count<modes::UndoAvailable>(events), 1) << c.what;
    }
}

TEST(EscapeBoardHint, LinesFromTenOnAreNeverLookedAt) {
    // 12 x 12, the door on top of column 5; the ordinary blocks stand in rows 10 and 11 only.
    const auto level = MakeLevel(12, 12, 137, {{V, {5, 17}, true}, {V, {125, 137}}, {H, {120, 121}}});
    EscapeBoard board;
    ASSERT_TRUE(board.Start(level, false));
    ASSERT_FALSE(board.EscapeOpen());
    board.TakeEvents();
    bool drawn = false;
    EXPECT_EQ(board.Hint([&](int lo, int) {
        drawn = true;
        return lo;
    }),
              EscapeBoard::HintResult::None);
    EXPECT_FALSE(drawn);
    EXPECT_TRUE(board.TakeEvents().empty());
    EXPECT_EQ(board.Blocks().size(), 3u);
    // A block reaching into row 9 is found.
    ASSERT_TRUE(board.Start(MakeLevel(12, 12, 137, {{V, {5, 17}, true}, {V, {113, 125, 137}}}), false));
    EXPECT_EQ(board.Hint([](int lo, int) { return lo; }), EscapeBoard::HintResult::Removed);
}

TEST(EscapeBoardHint, AnOpenDoorLetsTheEscapeBlockOutAndABoardOfItAloneGetsNothing) {
    EscapeBoard board;
    ASSERT_TRUE(board.Start(MakeLevel(6, 6, 17, {{H, {12, 13}, true}, {V, {2, 8}}}), false));
    EXPECT_EQ(board.Hint([](int lo, int) { return lo; }), EscapeBoard::HintResult::Escaping);
    EXPECT_TRUE(board.Won());
    ASSERT_TRUE(board.Start(MakeLevel(6, 6, 17, {{H, {12, 13}, true}}), false));
    EXPECT_EQ(board.Hint([](int lo, int) { return lo; }), EscapeBoard::HintResult::Escaping);
}

TEST(EscapeBoardHint, RemovedBlocksStayOffOnRestartAndComeBackWithANewStart) {
    const auto level = MakeLevel(6, 6, 17, {{H, {12, 13}, true}, {V, {15, 21}}, {H, {2, 3}}});
    EscapeBoard board;
    ASSERT_TRUE(board.Start(level, false));
    Slide(board, 1, 0, -kPitch6);  // 9, 15: still in the way
    Slide(board, 2, -kPitch6, 0);  // 1, 2
    ASSERT_EQ(board.Records().size(), 2u);
    // Door on the right: columns 5 and 4 are empty; column 3 holds block 1 twice.
    ASSERT_EQ(board.Hint([](int lo, int) { return lo; }), EscapeBoard::HintResult::Removed);
    EXPECT_EQ(board.Removed(), Ints{1});
    // Its records went with it: undo never moves it.
    ASSERT_EQ(board.Records().size(), 1u);
    EXPECT_EQ(board.Records()[0].block, 2);
    EXPECT_TRUE(board.Undo());
    EXPECT_FALSE(board.Undo());
    EXPECT_EQ(board.Block(1), nullptr);

    Slide(board, 2, kPitch6, 0);
    ASSERT_TRUE(board.Restart(false));
    ASSERT_EQ(board.Blocks().size(), 2u);
    EXPECT_EQ(board.Block(1), nullptr);
    EXPECT_EQ(CellsOf(board, 2), Ints({2, 3}));
    EXPECT_TRUE(board.Records().empty());
    EXPECT_FALSE(board.Restart(false));  // nothing to take back

    ASSERT_TRUE(board.Start(level, false));
    EXPECT_EQ(board.Blocks().size(), 3u);
    EXPECT_EQ(CellsOf(board, 1), Ints({15, 21}));
    EXPECT_TRUE(board.Removed().empty());
}

// The first level's board: the door on the right of row 2, the vertical block in the way.
TEST(EscapeBoardTutorialLevel, TheEscapeBlockIsBlockedUntilTheVerticalBlockMoves) {
    EscapeBoard board;
    ASSERT_TRUE(board.Start(escapetest::TutorialLevel(), false));
    ASSERT_EQ(board.TouchDown(0), EscapeBoard::Down::Dragging);
    EXPECT_EQ(board.Block(0)->border.m_fRowMax, board.Block(0)->position.x);  // cell 12 is taken
    board.DragBy(500, 0);
    board.TouchUp(0);
    EXPECT_EQ(CellsOf(board, 0), Ints({10, 11}));
    EXPECT_TRUE(board.Records().empty());
    Slide(board, 1, 0, -180);
    EXPECT_EQ(CellsOf(board, 1), Ints({2, 7}));
    EXPECT_EQ(board.TouchDown(0), EscapeBoard::Down::Escaping);
}

TEST(EscapeBoardTutorialLevel, TheHandFollowsTheVerticalBlockAndAdmitsOneBlockAtATime) {
    using G = escape::GuidanceShown;
    EscapeBoard board;
    ASSERT_TRUE(board.Start(escapetest::TutorialLevel(), true));
    EXPECT_TRUE(board.InGuidance());
    auto events = board.TakeEvents();
    EXPECT_EQ(Count<escape::GuidanceEnded>(events), 1);  // an earlier hand goes first
    EXPECT_EQ(Last<G>(events), (G{1, {0, 0}, EscapeBoard::GUIDANCE_STATE_1}));
    // Step 1 admits the second block only; hints wait for the tutorial's end.
    EXPECT_EQ(board.TouchDown(0), EscapeBoard::Down::Ignored);
    EXPECT_EQ(board.Hint([](int lo, int) { return lo; }), EscapeBoard::HintResult::None);

    struct Step {
        float dy;  // the vertical block's drag
        Ints cells;
        G shown;
    };
    const Step steps[] = {
        {180, {12, 17}, {1, {0, 130}, EscapeBoard::GUIDANCE_STATE_1}},  // still in the way, the hand higher
        {180, {17, 22}, {2, {0, 0}, EscapeBoard::GUIDANCE_STATE_2}},    // out of it
    };
    for (const Step& s : steps) {
        Slide(board, 1, 0, s.dy);
        EXPECT_EQ(CellsOf(board, 1), s.cells);
        EXPECT_EQ(Last<G>(board.TakeEvents()), s.shown);
    }
    EXPECT_EQ(board.GuidanceStep(), 2);
    EXPECT_EQ(board.TouchDown(1), EscapeBoard::Down::Ignored);  // step 2 admits the first block only
    ASSERT_TRUE(board.Undo());
    EXPECT_EQ(Last<G>(board.TakeEvents()), (G{1, {0, 130}, EscapeBoard::GUIDANCE_STATE_1}));
    ASSERT_TRUE(board.Undo());
    EXPECT_EQ(Last<G>(board.TakeEvents()), (G{1, {0, 0}, EscapeBoard::GUIDANCE_STATE_1}));
    Slide(board, 1, 0, -180);
    EXPECT_EQ(Last<G>(board.TakeEvents()), (G{2, {0, 0}, EscapeBoard::GUIDANCE_STATE_2}));
    // The escape ends the tutorial.
    ASSERT_EQ(board.TouchDown(0), EscapeBoard::Down::Escaping);
    EXPECT_FALSE(board.InGuidance());
    EXPECT_EQ(Count<escape::GuidanceEnded>(board.TakeEvents()), 1);
}

TEST(EscapeBoardTutorialLevel, RestartDecidesTheTutorialAgainAndOnlyTheFirstLevelHasIt) {
    EscapeBoard board;
    ASSERT_TRUE(board.Start(escapetest::TutorialLevel(), true));
    Slide(board, 1, 0, 180);
    ASSERT_TRUE(board.Restart(false));
    EXPECT_FALSE(board.InGuidance());
    EXPECT_EQ(board.TouchDown(0), EscapeBoard::Down::Dragging);
    board.TouchUp(0);
    // Level 2 with the same board has no tutorial.
    auto second = escapetest::TutorialLevel();
    second.m_nLevelID = 2;
    ASSERT_TRUE(board.Start(second, true));
    EXPECT_FALSE(board.InGuidance());
}

TEST(EscapeBoardStart, ALevelTheParserWouldRefuseLeavesAnEmptyBoardThatTakesNoInput) {
    EscapeBoard board;
    ASSERT_TRUE(board.Start(escapetest::TutorialLevel(), false));
    auto broken = escapetest::TutorialLevel();
    broken.m_nMapOut = 12;  // inside the board
    EXPECT_FALSE(board.Start(broken, false));
    EXPECT_FALSE(board.Playable());
    EXPECT_TRUE(board.Blocks().empty());
    EXPECT_EQ(board.TouchDown(0), EscapeBoard::Down::Ignored);
    EXPECT_FALSE(board.EscapeOpen());
    EXPECT_EQ(board.Hint([](int lo, int) { return lo; }), EscapeBoard::HintResult::None);
    EXPECT_TRUE(board.TakeEvents().empty());
}

}  // namespace
