// The fill-level solver: its first answer in the order up, down, right, left, its budget, and
// that its answers are paths the board accepts.
#include <gtest/gtest.h>

#include <random>

#include "modes/line/fill/rules/FillBoard.h"
#include "modes/line/fill/rules/FillLevelText.h"
#include "modes/line/fill/rules/FillSolver.h"

namespace {

using fill::FillLevelModel;
using fill::SolveResult;
using Outcome = SolveResult::Outcome;

FillLevelModel Read(const std::string& line) {
    std::string error;
    auto read = fill::ReadLevelLine(line, 1, false, error);
    EXPECT_TRUE(read) << line << ": " << error;
    return read ? read->model : FillLevelModel{};
}

// Replays a path through the board from its start; true when it solves the level.
bool Replays(const FillLevelModel& level, const std::vector<int>& path) {
    fill::FillBoard board;
    if (!board.Start(level) || path.empty() || path[0] != level.point) return false;
    board.TouchDown(level.point);
    for (size_t i = 1; i < path.size(); ++i)
        if (!board.Enter(path[i]) || board.paths().back() != path[i]) return false;
    return board.Solved();
}

TEST(FillSolver, FindsTheFirstAnswerInItsDirectionOrder) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"2,2,0;0", "2,2,0;0;0,2,3,1"},
        {"1,3,0;0", "1,3,0;0;0,1,2"},                // one column: never right
        {"1,3,0;1", "1,3,0;1"},                      // the middle of a column: no cover
        {"3,3,1;0;4", "3,3,1;0;4;0,3,6,7,8,5,2,1"},  // around the hole
        {"2,3,0;2", "2,3,0;2;2,0,1,3,5,4"},          // up before down
        {"3,2,0;1", "3,2,0;1;1,2,5,4,3,0"},          // right before left
        {"4,4,0;0;0,1,2,3,7,6,5,4,8,9,10,11,15,14,13,12", "4,4,0;0;0,4,8,12,13,9,5,1,2,6,10,14,15,11,7,3"},
    };
    for (const auto& c : cases) {
        auto level = Read(c.in);
        auto result = fill::Solve(level);
        if (result.outcome == Outcome::Solved) level.answer = result.answer;
        EXPECT_EQ(fill::FormatLevelLine(level), c.out) << c.in;
    }
}

TEST(FillSolver, ALevelWithoutACoverFailsWithItsNumber) {
    auto level = Read("3,1,0;1");
    auto result = fill::Solve(level);
    EXPECT_EQ(result.outcome, Outcome::NoPath);
    EXPECT_TRUE(result.answer.empty());
    EXPECT_EQ(fill::NoPathMessage(level.level), "失败！1");
}

TEST(FillSolver, EveryAttemptedStepCostsOneUnitOfTheBudget) {
    // 2 x 2 from 0: up (impossible), down to 2, up (the start), down (off), right to 3, up to 1.
    auto level = Read("2,2,0;0");
    auto exact = fill::Solve(level, 6);
    EXPECT_EQ(exact.outcome, Outcome::Solved);
    EXPECT_EQ(exact.steps, 6);
    auto short1 = fill::Solve(level, 5);
    EXPECT_EQ(short1.outcome, Outcome::OutOfSteps);
    EXPECT_TRUE(short1.answer.empty());
    EXPECT_EQ(short1.steps, 5);
    EXPECT_EQ(fill::OutOfStepsMessage(5, 1), "尝试次数超过5,请检查关卡数据设置是否有解:::1");
    EXPECT_EQ(fill::OutOfStepsMessage(fill::kTryCount, 12),
              "尝试次数超过100000000,请检查关卡数据设置是否有解:::12");
}

TEST(FillSolver, ItsAnswersAreAcceptedByTheBoard) {
    const char* lines[] = {"2,2,0;0",      "3,3,1;0;4",  "4,4,0;5",
                           "5,4,2;7;0;19", "5,5,1;0;12", "6,5,3;14;0;5;29"};
    for (const char* line : lines) {
        auto level = Read(line);
        auto result = fill::Solve(level);
        ASSERT_EQ(result.outcome, Outcome::Solved) << line;
        EXPECT_EQ(static_cast<int>(result.answer.size()), level.width * level.height - level.HoleCount())
            << line;
        EXPECT_TRUE(Replays(level, result.answer)) << line;
    }
}

// The exhaustive search runs over flat tables; the one-step-at-a-time search over lists is the
// reference for its answers, outcomes and step counts, also where the budget ends.
TEST(FillSolver, MatchesTheStepByStepSearchOnRandomLevels) {
    std::mt19937 random(2024);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int solved = 0, noPath = 0, outOfSteps = 0;
    for (int round = 0; round < 400; ++round) {
        FillLevelModel level;
        level.level = round + 1;
        level.width = 1 + below(7);
        level.height = 1 + below(7);
        const int cells = level.width * level.height;
        level.point = below(cells);
        std::vector<int> holes;
        for (int i = below(cells / 4 + 1); i > 0; --i) {
            const int hole = below(cells);
            if (hole != level.point && std::find(holes.begin(), holes.end(), hole) == holes.end())
                holes.push_back(hole);
        }
        if (!holes.empty()) level.blank = holes;
        const int64_t budget = 1 + below(3000);
        auto fast = fill::SolveExhaustive(level, budget);
        auto reference = fill::SolveByLists(level, budget);
        const std::string where = fill::FormatLevelLine(level) + " within " + std::to_string(budget);
        EXPECT_EQ(fast.outcome, reference.outcome) << where;
        EXPECT_EQ(fast.answer, reference.answer) << where;
        EXPECT_EQ(fast.steps, reference.steps) << where;
        solved += fast.outcome == Outcome::Solved;
        noPath += fast.outcome == Outcome::NoPath;
        outOfSteps += fast.outcome == Outcome::OutOfSteps;
    }
    // The table reaches all three ends.
    EXPECT_GT(solved, 20);
    EXPECT_GT(noPath, 20);
    EXPECT_GT(outOfSteps, 20);
}

// A random grid of 3 x 3 to 8 x 8 with up to a fifth of its cells holes.
FillLevelModel RandomGrid(std::mt19937& random, int number) {
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    FillLevelModel level;
    level.level = number;
    level.width = 3 + below(6);
    level.height = 3 + below(6);
    const int cells = level.width * level.height;
    level.point = below(cells);
    std::vector<int> holes;
    for (int i = below(cells / 5 + 1); i > 0; --i) {
        const int hole = below(cells);
        if (hole != level.point && std::find(holes.begin(), holes.end(), hole) == holes.end())
            holes.push_back(hole);
    }
    if (!holes.empty()) level.blank = holes;
    return level;
}

// Pruning cuts only subtrees without a cover: wherever the exhaustive search ends, the pruned
// one ends the same way, with the same first answer, in no more steps.
TEST(FillSolver, PruningKeepsTheFirstAnswerAndNeverTakesMoreSteps) {
    std::mt19937 random(7);
    int solved = 0, noPath = 0;
    for (int round = 0; round < 300; ++round) {
        const FillLevelModel level = RandomGrid(random, round + 1);
        const auto reference = fill::SolveExhaustive(level, 2'000'000);
        if (reference.outcome == Outcome::OutOfSteps) continue;
        const auto pruned = fill::Solve(level, 2'000'000);
        const std::string where = fill::FormatLevelLine(level);
        EXPECT_EQ(pruned.outcome, reference.outcome) << where;
        EXPECT_EQ(pruned.answer, reference.answer) << where;
        EXPECT_LE(pruned.steps, reference.steps) << where;
        solved += reference.outcome == Outcome::Solved;
        noPath += reference.outcome == Outcome::NoPath;
    }
    EXPECT_GT(solved, 30);
    EXPECT_GT(noPath, 30);
}

// Grids the exhaustive search cannot finish within its budget of 10^8 steps: the pruned one
// covers them well within 10^5, with paths the board accepts, and no random grid up to 8 x 8
// uses up the budget.
TEST(FillSolver, PruningSolvesGridsTheBudgetCouldNot) {
    for (const char* line : {"8,8,0;20", "6,8,5;44;38;42;14;43;39"}) {
        auto level = Read(line);
        const auto result = fill::Solve(level, 100'000);
        ASSERT_EQ(result.outcome, Outcome::Solved) << line;
        EXPECT_TRUE(Replays(level, result.answer)) << line;
    }
    std::mt19937 random(2026);
    for (int round = 0; round < 200; ++round) {
        const FillLevelModel level = RandomGrid(random, round + 1);
        EXPECT_NE(fill::Solve(level).outcome, Outcome::OutOfSteps) << fill::FormatLevelLine(level);
    }
}

}  // namespace
