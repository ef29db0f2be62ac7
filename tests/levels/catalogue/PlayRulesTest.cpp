// The catalogue's engine-free rules: the start rule, the cash-challenge walk, event texts.
#include "levels/catalogue/PlayRules.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using levels::CanStartLevel;

TEST(PlayRules, StartRuleOpensFinishedLevelsAndExactlyOneMore) {
    struct Case {
        int level, total, finished;
        bool starts;
    };
    const Case cases[] = {
        {1, 200, 0, true},     {2, 200, 0, false}, {0, 200, 0, false}, {-1, 200, 5, false},
        {1, 200, 5, true},     {6, 200, 5, true},  {7, 200, 5, false}, {201, 200, 300, false},
        {200, 200, 300, true}, {1, 0, 0, false},  // a style whose file has not been parsed
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanStartLevel(c.level, c.total, c.finished), c.starts)
            << "level " << c.level << " of " << c.total << " with " << c.finished << " finished";
}

TEST(PlayRules, CashChallengeRunsThroughTheFourthAndLaterStyles) {
    struct Case {
        int passed;
        std::vector<int> counts;
        std::optional<std::pair<size_t, int>> next;
    };
    const std::vector<int> five = {10, 10, 10, 4, 6};
    const Case cases[] = {
        {0, five, {{3, 1}}},
        {3, five, {{3, 4}}},
        {4, five, {{4, 1}}},  // the fourth style's count: the fifth style's first level
        {9, five, {{4, 6}}},
        {10, five, std::nullopt},
        {0, {10, 10, 10}, std::nullopt},  // three styles or fewer: nothing to play
        {0, {}, std::nullopt},
        {0, {10, 10, 10, 0, 2}, {{4, 1}}},  // an empty style is passed over
    };
    for (const auto& c : cases) {
        auto got = levels::NextChallengeLevel(c.passed, c.counts);
        ASSERT_EQ(got.has_value(), c.next.has_value()) << "passed " << c.passed;
        if (got) {
            EXPECT_EQ(got->styleIndex, c.next->first) << "passed " << c.passed;
            EXPECT_EQ(got->level, c.next->second) << "passed " << c.passed;
        }
    }
}

TEST(PlayRules, FormatStyleNamePadsTheNumberOfATwoPartName) {
    const std::pair<const char*, const char*> cases[] = {
        {"Style 3", "Style_003"},
        {"Style 1234", "Style_1234"},
        {"Style -3", "Style_-003"},
        {"Style +3", "Style_003"},
        {"Style", "Style"},              // one word
        {"Big Style 3", "Big Style 3"},  // three words
        {"Style three", "Style three"},  // second word not a number
        {"Style  3", "Style  3"},        // two spaces make three parts
        {"Style 3x", "Style 3x"},
        {"Style ", "Style "},
        {"Style 99999999999", "Style 99999999999"},  // beyond 32 bits
        {"", ""},
    };
    for (const auto& [name, formatted] : cases) EXPECT_EQ(levels::FormatStyleName(name), formatted) << name;
}

TEST(PlayRules, LevelEventValueWritesFourDigits) {
    EXPECT_EQ(levels::LevelEventValue(levels::FormatStyleName("Style 3"), 12), "Style_003 level_0012");
    EXPECT_EQ(levels::LevelEventValue("connect_line", 12345), "connect_line level_12345");
    EXPECT_EQ(levels::ZeroPadded(-7, 4), "-0007");
    EXPECT_EQ(levels::ZeroPadded(LLONG_MIN, 3), "-9223372036854775808");
}

}  // namespace
