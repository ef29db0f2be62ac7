/*
 * Turns a solver's slide list into touches on a fresh EscapeBoard. Each slide is one TouchDown,
 * DragBy and TouchUp, and is checked before the next begins, because a later slide counts on the
 * places the earlier ones left. After the last slide the escape block is touched and has to answer
 * Escaping. The result is a gtest assertion whose failure text names the step that went wrong.
 */
#pragma once
// A solution played on the board's rules as a player plays it.
#include <gtest/gtest.h>

#include <vector>

#include "modes/block/escape/rules/EscapeBoard.h"
#include "modes/block/escape/rules/EscapeSolver.h"

namespace escapetest {

// Plays the slides on the board by dragging each block its cells and lifting it, then touches
// the escape block: true when it leaves.
inline ::testing::AssertionResult PlaysOut(const escape::EscapeLevelModel& level,
                                           const std::vector<escape::SlideMove>& slides) {
    escape::EscapeBoard board;
    if (!board.Start(level, false)) return ::testing::AssertionFailure() << "the board refuses the level";
    for (size_t i = 0; i < slides.size(); ++i) {
        const auto& s = slides[i];
        if (board.TouchDown(s.block) != escape::EscapeBoard::Down::Dragging)
            return ::testing::AssertionFailure()
                   << "slide " << i << ": block " << s.block << " is not dragged";
        const auto before = board.Block(s.block)->cells;
        // The drag is given in board units, so cells are multiplied by the pitch; y grows upwards.
        // Two cells to the left become -2 * Pitch().x.
        const float n = static_cast<float>(s.cells);
        switch (s.direction) {
            case escape::ENUM_DIRECTION::EM_UP:
                board.DragBy(0, n * board.Pitch().y);
                break;
            case escape::ENUM_DIRECTION::EM_DOWN:
                board.DragBy(0, -n * board.Pitch().y);
                break;
            case escape::ENUM_DIRECTION::EM_LEFT:
                board.DragBy(-n * board.Pitch().x, 0);
                break;
            default:
                board.DragBy(n * board.Pitch().x, 0);
        }
        board.TouchUp(s.block);
        // Slide i, counted from 0, must leave i + 1 records, the last as long as asked; a drag of
        // three cells stopped after two fails here.
        if (board.Records().size() != i + 1 || board.Records().back().m_nMoveCell != s.cells)
            return ::testing::AssertionFailure()
                   << "slide " << i << " of block " << s.block << " by " << s.cells << " was not taken whole";
        if (board.Block(s.block)->cells == before)
            return ::testing::AssertionFailure() << "slide " << i << " moved nothing";
    }
    for (const auto& b : board.Blocks())
        if (b.escape)
            return board.TouchDown(b.id) == escape::EscapeBoard::Down::Escaping
                       ? ::testing::AssertionSuccess()
                       : ::testing::AssertionFailure() << "the door is still shut";
    return ::testing::AssertionFailure() << "no escape block";
}

}  // namespace escapetest
