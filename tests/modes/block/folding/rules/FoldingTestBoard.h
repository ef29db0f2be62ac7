#pragma once
// A folding board driven the way the board component drives it, on levels written as file lines.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "modes/block/folding/rules/FlodingBoard.h"
#include "modes/block/folding/rules/FlodingLevelText.h"

namespace foldingtest {

using namespace folding;
using Ints = std::vector<int>;
constexpr Dir kUp = Dir::EM_FINGER_MOVE_UP, kDown = Dir::EM_FINGER_MOVE_DOWN,
              kLeft = Dir::EM_FINGER_MOVE_LEFT, kRight = Dir::EM_FINGER_MOVE_RIGHT;

inline FlodingLevelModel Level(std::string_view line) {
    std::string why;
    auto parsed = InitFlodModel(StripLevelLine(line), 1, why);
    if (!parsed) {
        ADD_FAILURE() << "fixture level refused: " << why;
        return {};
    }
    return *parsed;
}

template <class E>
int Count(const std::vector<FlodingEvent>& events) {
    int n = 0;
    for (const auto& e : events) n += std::holds_alternative<E>(e);
    return n;
}

template <class E>
const E* Find(const std::vector<FlodingEvent>& events) {
    for (const auto& e : events)
        if (const E* x = std::get_if<E>(&e)) return x;
    return nullptr;
}

class TestBoard : public FlodingBoard {
public:
    explicit TestBoard(std::string_view level, bool tutorial = false) {
        EXPECT_TRUE(Start(Level(level), tutorial)) << level;
        TakeEvents();
    }
    // The steps until the running turn ends; the events of all of them are kept in `events`.
    int RunTurn() {
        int steps = 0;
        while (Turning() && steps < 1000) {
            TurnStep();
            ++steps;
        }
        Keep();
        return steps;
    }
    // Touch the cell, swipe 150 units in `dir` and let the turn end.
    bool Fold(int cell, Dir dir) {
        ChooseColor(cell);
        const size_t before = Records().size();
        Swipe(dir, 150);
        const bool folded = Records().size() > before || Turning();
        RunTurn();
        return folded;
    }
    void Swipe(Dir dir, float length, Point from = {500, 500}) {
        TouchBegan(from);
        TouchMoved(Along(from, dir, length));
        Keep();
    }
    static Point Along(Point from, Dir dir, float length) {
        switch (dir) {
            case Dir::EM_FINGER_MOVE_UP:
                return {from.x, from.y + length};
            case Dir::EM_FINGER_MOVE_DOWN:
                return {from.x, from.y - length};
            case Dir::EM_FINGER_MOVE_LEFT:
                return {from.x - length, from.y};
            case Dir::EM_FINGER_MOVE_RIGHT:
                break;
        }
        return {from.x + length, from.y};
    }
    // The cells of a colour name, as the board now has them.
    Ints CellsOf(std::string_view name) const { return GroupOf(grid(), ColourOf(name)); }
    std::vector<FlodingEvent> Keep() {
        auto taken = TakeEvents();
        events.insert(events.end(), taken.begin(), taken.end());
        return taken;
    }
    std::vector<FlodingEvent> events;
};

}  // namespace foldingtest
