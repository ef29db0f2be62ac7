// The rate pacing's day record and its rules.
#include "levels/settlement/GameDayModel.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Checks the day record as plain data, without the engine: its JSON form, the change of day, and
// the decision whether the rating prompt is due. The values in braces follow the stored order:
// day, count, gameTime, rateApp_time. TakeOverDay prepares the counters that IsRateDue then
// judges, and IsMultipleOf does the arithmetic of the interval.
TEST(GameDayModel, StoredFormKeepsTheFieldOrder) {
    GameDayModel m{20440, 0, 7, 1};
    EXPECT_EQ(m.ToJson(), R"({"day":20440,"count":0,"gameTime":7,"rateApp_time":1})");
    std::string error;
    EXPECT_EQ(GameDayModel::FromJson(m.ToJson(), error), m);
    // A missing field reads as 0, while a field of the wrong kind, as in the list below, refuses
    // the whole text.
    auto partial = GameDayModel::FromJson(R"({"gameTime":3})", error);
    ASSERT_TRUE(partial);
    EXPECT_EQ(*partial, (GameDayModel{0, 0, 3, 0}));
    for (const char* text : {"", "null", "{", R"({"day":"1"})", "[]"}) {
        EXPECT_FALSE(GameDayModel::FromJson(text, error)) << text;
    }
}

TEST(GameDayModel, ANewDayResetsTheCountersAndCountsTheFirstLevel) {
    GameDayModel m{100, 3, 9, 1};
    m.TakeOverDay(100);
    EXPECT_EQ(m, (GameDayModel{100, 3, 9, 1}));
    m.TakeOverDay(99);  // a clock that went back keeps the record
    EXPECT_EQ(m, (GameDayModel{100, 3, 9, 1}));
    // gameTime becomes 1, not 0, because the level just finished belongs to the new day.
    m.TakeOverDay(101);
    EXPECT_EQ(m, (GameDayModel{101, 0, 1, 0}));
}

TEST(GameDayModel, RatePromptIsDueOnEveryIntervalUntilTheDaysLimit) {
    struct Case {
        const char* name;
        int gameTime, rateTimes;
        const char* source;
        int rated, pop, limit;
        bool due;
    };
    const Case cases[] = {
        {"seventh level", 7, 0, "", 0, 7, 1, true},
        {"sixth level", 6, 0, "", 0, 7, 1, false},
        {"fourteenth level", 14, 0, "", 0, 7, 1, true},
        {"limit reached", 7, 1, "", 0, 7, 1, false},
        {"organic install", 7, 0, "Organic", 0, 7, 1, false},
        {"organic is case-sensitive", 7, 0, "organic", 0, 7, 1, true},
        {"attributed install", 7, 0, "Facebook Ads", 0, 7, 1, true},
        {"already rated", 7, 0, "", 1, 7, 1, false},
        {"no level today", 0, 0, "", 0, 7, 1, false},
        {"interval 0 never matches", 7, 0, "", 0, 0, 1, false},
        {"interval 1", 3, 0, "", 0, 1, 1, true},
        {"interval -1 always matches", 3, 0, "", 0, -1, 1, true},
        {"interval -7 as 7", 14, 0, "", 0, -7, 1, true},
        {"limit 0", 7, 0, "", 0, 7, 0, false},
    };
    for (const auto& c : cases) {
        GameDayModel m{1, 0, c.gameTime, c.rateTimes};
        EXPECT_EQ(m.IsRateDue(c.source, c.rated, c.pop, c.limit), c.due) << c.name;
    }
}

TEST(GameDayModel, MultipleOfSurvivesTheEdgesOfTheRange) {
    // INT_MIN % -1 is undefined in C++, so this divisor needs care. Zero is a multiple of 7, which
    // is why a day without levels needs its own rule in IsRateDue.
    EXPECT_TRUE(IsMultipleOf(INT_MIN, -1));
    EXPECT_FALSE(IsMultipleOf(INT_MIN, 0));
    EXPECT_TRUE(IsMultipleOf(0, 7));
    EXPECT_FALSE(IsMultipleOf(INT_MAX, 2));
}

}  // namespace
