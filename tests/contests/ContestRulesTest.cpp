// The contests' engine-free rules: the checked score sum and what the painter contest counts.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "contests/ContestRules.h"

namespace {

TEST(ContestRules, AScoreGrowsUntilTheIntRangeEnds) {
    const struct {
        int score, points;
        std::optional<int> sum;
    } cases[] = {
        {0, 1, 1},
        {4, 1, 5},
        {5, -2, 3},
        {INT_MAX - 1, 1, INT_MAX},
        {INT_MAX, 1, std::nullopt},
        {INT_MIN, -1, std::nullopt},
        {INT_MIN, 1, INT_MIN + 1},
        {INT_MAX, INT_MIN, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(contests::AddedScore(c.score, c.points), c.sum) << c.score << " + " << c.points;
}

TEST(ContestRules, ThePainterCountsFirstSolvesInNormalPlayOnly) {
    for (PlayType play :
         {PlayType::None, PlayType::Normal, PlayType::Activity, PlayType::Challenge, PlayType::Task})
        for (bool first : {false, true})
            EXPECT_EQ(contests::PainterCounts(play, first), play == PlayType::Normal && first)
                << static_cast<int>(play) << " " << first;
}

}  // namespace
