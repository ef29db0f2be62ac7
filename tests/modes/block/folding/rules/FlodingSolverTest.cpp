// The solver: the fewest folds, found through the fold rules, and replayed on the board.
#include <gtest/gtest.h>

#include "modes/block/folding/rules/FlodingSolver.h"
#include "tests/modes/block/folding/rules/FoldingTestBoard.h"

namespace {

using namespace foldingtest;
using Outcome = SolveResult::Outcome;

TEST(FlodingSolver, FindsTheFewestFolds) {
    struct Case {
        const char* level;
        Outcome outcome;
        size_t folds;
    };
    const Case cases[] = {
        {"1,2,R#R_t", Outcome::Solved, 1},
        {"2,2,RG#RG_t#RG_t#RG_t", Outcome::Solved, 2},
        {"1,4,R#R_t#R_t#R_t", Outcome::Solved, 2},
        // Folding red right first would wall green out.
        {"1,4,R_t#R#G_t#G", Outcome::Solved, 2},
        {"1,3,R#R_t#R_t", Outcome::NoSolution, 0},
        {"2,2,R#G#B#RB", Outcome::Solved, 0},  // nothing grey
        // Red doubles from one end (1, 2, 4 cells) and can never cover the eighth target; a
        // blue cell at the far end can, in one more fold.
        {"1,9,R#R_t#R_t#R_t#R_t#R_t#R_t#R_t#B_t", Outcome::NoSolution, 0},
        {"1,10,R#R_t#R_t#R_t#R_t#R_t#R_t#R_t#R_t#B", Outcome::Solved, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const auto result = Solve(Level(c.level));
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.folds.size(), c.folds);
        if (c.outcome != Outcome::Solved || c.folds == 0) continue;
        // The folds replayed on the board solve it.
        TestBoard board(c.level);
        for (const Fold& f : result.folds) {
            ASSERT_FALSE(board.Solved());
            ASSERT_TRUE(board.Fold(GroupOf(board.grid(), f.colour).front(), f.dir));
        }
        EXPECT_TRUE(board.Solved());
    }
}

TEST(FlodingSolver, StopsAtItsBudgetAndRefusesABrokenRecord) {
    const auto tight = Solve(Level("1,4,R#R_t#R_t#R_t"), 2);
    EXPECT_EQ(tight.outcome, Outcome::OutOfBudget);
    EXPECT_EQ(tight.boards, 2);
    EXPECT_EQ(Solve(FlodingLevelModel{}).outcome, Outcome::NotALevel);
}

}  // namespace
