/*
 * Builds a rules board from one text line, feeds it strokes as input events, and lets tests read
 * back its lines, score and raised events without any page or engine objects. A stroke is a button
 * down on its first cell, an enter for each further cell, and usually a lift. Events pile up in
 * the board until they are taken, and taking them empties the queue, so a test must look for
 * everything it wants from one batch at once.
 */
#pragma once
// A pairs board driven the way the touch relay drives it, on levels written as file lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "modes/line/pairs/rules/SquareBoard.h"
#include "modes/line/pairs/rules/SquareLevelParser.h"

namespace pairstest {

using namespace pairs;
using modes::FinishCancelled;
using modes::NewbieTip;
using modes::PlaySound;
using modes::Redraw;
using modes::UndoAvailable;
using modes::Won;

// A refused line is recorded as a failure and an empty level returned, since a helper with a
// return value cannot use a fatal assertion.
inline SquareLevelModel Level(std::string_view line) {
    std::string why;
    auto parsed = ParseSquareLevelLine(line, 1, why);
    if (!parsed) {
        ADD_FAILURE() << "fixture level refused: " << why;
        return {};
    }
    return *parsed;
}

class TestBoard : public SquareBoard {
public:
    // The events raised by the start are thrown away, so tests see only what their own strokes
    // cause.
    explicit TestBoard(std::string_view level, std::optional<int> best = 0, bool newbie = false) {
        Start(Level(level), best, newbie);
        TakeEvents();
    }
    // Down on the first cell, enter the others, lift the finger.
    void Drag(const std::vector<int>& cells, bool lift = true) {
        bool first = true;
        for (int id : cells) {
            Apply({first ? InputState::OnBlockButtonDown : InputState::OnBlockButtonEnter, id});
            first = false;
        }
        if (lift) Up();
    }
    void Up() { Apply({InputState::OnInputUP, -1}); }
    // The line keyed by this terminal, or an empty one when it has none. A line drawn from its
    // other end is keyed there.
    std::vector<int> Line(int key) const {
        const auto it = State().paths.find(key);
        return it == State().paths.end() ? std::vector<int>{} : it->second;
    }
    const SquareLevelScoreData& Score() const { return State().scoreData; }

    // Drains the whole queue and keeps one type; events of other types are lost.
    template <class E>
    std::vector<E> Events() {
        std::vector<E> found;
        for (const auto& e : TakeEvents())
            if (const auto* x = std::get_if<E>(&e)) found.push_back(*x);
        return found;
    }
    // Drains the queue as well, so a second call sees only newer events.
    template <class E>
    bool Raised(const E& wanted) {
        const auto found = Events<E>();
        return std::find(found.begin(), found.end(), wanted) != found.end();
    }
};

// No cell lies on two lines, every line starts with its key and steps orthogonally.
inline void ExpectSoundLines(const SquareBoard& board) {
    std::vector<int> seen;
    for (const auto& [key, line] : board.State().paths) {
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.front(), key);
        for (size_t i = 0; i < line.size(); ++i) {
            EXPECT_EQ(std::count(seen.begin(), seen.end(), line[i]), 0)
                << "cell " << line[i] << " on two lines";
            seen.push_back(line[i]);
            if (i > 0) {
                // None means that the two cells are not direct neighbours on the grid.
                EXPECT_NE(SquareBoard::GetDirection(line[i - 1], line[i], board.State().sideNum),
                          LineDirection::None)
                    << line[i - 1] << " to " << line[i];
            }
        }
    }
}

}  // namespace pairstest
