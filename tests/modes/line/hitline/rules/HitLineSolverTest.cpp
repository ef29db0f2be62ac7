// The search over swipes: a win found is a win when replayed through the board, and levels
// without one are told apart from levels too large to search.
#include <gtest/gtest.h>

#include "modes/line/hitline/rules/HitLineBoard.h"
#include "modes/line/hitline/rules/HitLineLevelText.h"
#include "modes/line/hitline/rules/HitLineSolver.h"

namespace {

using hitline::SolveResult;
using O = SolveResult::Outcome;

HitLineLevelModel Level(const std::string& text) {
    return hitline::ParseLevelFile(text, "test").levels.at(0).value();
}

// Replays swipes through the board's rules; true when the last one wins.
bool Replays(const HitLineLevelModel& level, const std::vector<HitLineInputStatus>& swipes) {
    hitline::HitLineBoard board(level);
    bool won = false;
    for (auto d : swipes) {
        if (!board.Apply(d)) return false;
        won = board.EndSlide();
    }
    return won;
}

TEST(HitLineSolver, FindsAWinThatTheBoardReplaysOrSaysThereIsNone) {
    const struct {
        const char* what;
        std::string text;
        O outcome;
    } cases[] = {
        {"a ring round a box", "5,5,16\n0,0,0,0,0\n0,1,1,1,0\n0,1,-1,1,0\n0,1,1,1,0\n0,0,0,0,0\n", O::Solved},
        {"the two rows of the example", "5,4,11\n0,0,0,0,0\n0,18,16,20,0\n0,10,8,12,0\n0,0,0,0,0\n",
         O::Solved},
        // The brush only ever stops in a corner of the square, so no slide crosses its middle.
        {"a full square", "5,5,16\n0,0,0,0,0\n0,1,1,1,0\n0,1,1,1,0\n0,1,1,1,0\n0,0,0,0,0\n", O::Unsolvable},
        {"a lone start", "3,3,4\n0,0,0\n0,1,0\n0,0,0\n", O::Unsolvable},
        // From the foot of a plus the brush runs up and down its stem and never stops on the bar.
        {"a plus whose arms cannot be reached",
         "5,5,17\n0,0,0,0,0\n0,0,1,0,0\n0,1,1,1,0\n0,0,1,0,0\n0,0,0,0,0\n", O::Unsolvable},
    };
    for (const auto& c : cases) {
        const auto level = Level(c.text);
        const auto result = hitline::Solve(level);
        EXPECT_EQ(result.outcome, c.outcome) << c.what;
        if (result.outcome == O::Solved) {
            EXPECT_TRUE(Replays(level, result.swipes)) << c.what;
        }
        EXPECT_GT(result.states, 0) << c.what;
    }
}

TEST(HitLineSolver, GivesUpPastItsBudget) {
    const auto level = Level("5,5,16\n0,0,0,0,0\n0,1,1,1,0\n0,1,1,1,0\n0,1,1,1,0\n0,0,0,0,0\n");
    EXPECT_EQ(hitline::Solve(level, 1).outcome, O::TooLarge);
}

}  // namespace
