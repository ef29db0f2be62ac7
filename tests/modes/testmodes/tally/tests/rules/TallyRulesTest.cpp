// The tally rules without an engine: parse, moves, undo, the win.
#include <gtest/gtest.h>

#include "tests/modes/testmodes/tally/rules/TallyRules.h"

using namespace testmodes::tally;

namespace {

TEST(TallyRulesTest, ALevelIsATargetFromOneTo99) {
    struct Case {
        const char* text;
        int target;  // 0: refused
    };
    // 0 and 100 lie just outside the range, and "target 99\r\n" shows that a line end is dropped.
    // Refused rows use 0, which no valid level can have.
    const Case cases[] = {{"target 3", 3},  {"target 99\r\n", 99}, {"target 0", 0}, {"target 100", 0},
                          {"target -2", 0}, {"target 3x", 0},      {"goal 3", 0},   {"", 0}};
    for (const Case& c : cases) {
        std::string error;
        auto level = ParseTallyLevel(c.text, error);
        EXPECT_EQ(level ? level->target : 0, c.target) << c.text;
        EXPECT_EQ(error.empty(), c.target != 0) << c.text;
    }
}

TEST(TallyRulesTest, MovesCountToTheTargetAndUndoTakesThemBack) {
    TallyBoard board({2});
    EXPECT_FALSE(board.Apply({-1})) << "below zero";
    // A step of two is refused although the count would stay above zero.
    EXPECT_FALSE(board.Apply({2}));
    // The refused moves left no history, so there is nothing to take back.
    EXPECT_FALSE(board.Undo());
    EXPECT_TRUE(board.Apply({1}));
    EXPECT_FALSE(board.Solved());
    EXPECT_TRUE(board.Apply({1}));
    EXPECT_TRUE(board.Solved());
    // The rules allow undo after a win, 2 -> 1; it is the view that blocks it on a solved board.
    EXPECT_TRUE(board.Undo());
    EXPECT_EQ(board.count(), 1);
    EXPECT_FALSE(board.Solved());
}

}  // namespace
