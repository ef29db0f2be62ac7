// The lamp rules without an engine: parse, presses, the win.
#include <gtest/gtest.h>

#include "tests/modes/testmodes/lamps/rules/LampsRules.h"

using namespace testmodes::lamps;

namespace {

TEST(LampsRulesTest, ALevelIsARowOfOneTo16Lamps) {
    struct Case {
        const char* text;
        int lamps;  // 0: refused
    };
    // Sixteen and seventeen ones stand on the two sides of the length limit; "1\n" shows that a
    // line end is not a lamp.
    const Case cases[] = {
        {"0110", 4}, {"1\n", 1}, {"1111111111111111", 16}, {"11111111111111111", 0}, {"", 0},
        {"01a", 0},  {"0 1", 0}};
    for (const Case& c : cases) {
        std::string error;
        auto level = ParseLampsLevel(c.text, error);
        EXPECT_EQ(level ? static_cast<int>(level->lit.size()) : 0, c.lamps) << c.text;
        // The reason is filled in exactly when the level is refused.
        EXPECT_EQ(error.empty(), c.lamps != 0) << c.text;
    }
}

TEST(LampsRulesTest, APressSwitchesTheLampAndItsNeighbours) {
    std::string error;
    LampsRow row(*ParseLampsLevel("1011", error));
    // Four lamps are numbered 0 to 3, so 4 is the first place past the end.
    EXPECT_FALSE(row.Apply({4}));
    EXPECT_FALSE(row.Apply({-1}));
    EXPECT_TRUE(row.Apply({0}));  // the end lamp has one neighbour
    EXPECT_FALSE(row.Lit(0));
    EXPECT_TRUE(row.Lit(1));
    EXPECT_TRUE(row.Lit(2)) << "untouched";
    EXPECT_FALSE(row.Solved());
    LampsRow dark(*ParseLampsLevel("000", error));
    // The middle lamp reaches the whole row of three, 000 -> 111.
    dark.Apply({1});
    EXPECT_TRUE(dark.Solved());
}

}  // namespace
