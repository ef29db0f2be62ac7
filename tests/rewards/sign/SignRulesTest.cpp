// The sign-in's rules without the engine: what the tables pay, which type a press sends, what
// each type pays, how the days look, and the local guess across a year's end.
#include <gtest/gtest.h>

#include "rewards/sign/SignRules.h"

namespace {

using sign::Reward;

// Both entries are added before multiplying: gold (100 + 150) * 3 = 750 and hints 2 * 3 = 6. Parts
// that cannot be read count as zero, and a sum of 4000000000 stops at the largest 32-bit value
// instead of wrapping.
TEST(SignRules, TableEntriesAddUpTimesTheMultiple) {
    struct Case {
        const char* reward;
        const char* adReward;
        int multiple;
        Reward expected;
    };
    const Case cases[] = {
        {"gold_30", "", 1, {30, 0}},
        {"gold_100,hit_2", "", 1, {100, 2}},
        {"hit_1", "gold_100", 1, {100, 1}},
        {"gold_100,hit_2", "gold_150", 3, {750, 6}},
        {"", "", 1, {0, 0}},
        {"gold_x,hit_", "gold", 1, {0, 0}},
        {"gold_2000000000", "gold_2000000000", 1, {2147483647, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sign::GetRewardFromConfig(c.reward, c.adReward, c.multiple), c.expected)
            << c.reward << " + " << c.adReward;
}

TEST(SignRules, ThePressAndTheStatusDecideTheTypeAndItsPay) {
    struct Case {
        // For canSign, 1 is open and 2 is used; for canAd, 0 is open and 1 is used. A video press
        // sends type 2 when both are open, 1 when only the video is, and 0 once the video is used.
        int canSign, canAd;
        bool video;
        int type;
        bool sends;
    };
    const Case cases[] = {
        {1, 0, true, 2, true},  {1, 0, false, 0, true}, {2, 0, true, 1, true},     {1, 1, true, 0, true},
        {2, 1, true, 0, false}, {-1, 0, true, 1, true}, {-1, -1, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.canSign << "/" << c.canAd << (c.video ? " video" : " day"));
        EXPECT_EQ(sign::SignType(c.canSign, c.canAd, c.video), c.type);
        EXPECT_EQ(sign::CanSend(c.canSign, c.canAd), c.sends);
    }
    // What each type pays: the sign-in table, the video table, or both.
    EXPECT_EQ(sign::PayFor(0, 6, 1), (Reward{100, 2}));
    EXPECT_EQ(sign::PayFor(1, 6, 1), (Reward{150, 0}));
    EXPECT_EQ(sign::PayFor(2, 2, 1), (Reward{100, 1}));
    // On day 2 the sign-in table holds only a hint, so doubling gives two hints and no gold.
    EXPECT_EQ(sign::PayFor(0, 2, 2), (Reward{0, 2}));
    // Valid days run from 0 to 6. Outside them the result is absent, which callers can tell apart
    // from a reward of zero.
    for (int day : {-1, 7, 100}) EXPECT_EQ(sign::PayFor(0, day, 1), std::nullopt) << day;
}

TEST(SignRules, EachDayLooksByItsPlaceAndToday) {
    using sign::DaySprite;
    struct Case {
        int index, count, canSign;
        sign::DayLook look;
    };
    // The day whose index equals the count is today's, and canSign decides whether it looks open
    // or signed. Lower indexes look signed, even with a count of 9, beyond the week.
    const Case cases[] = {
        {3, 3, 1, {false, DaySprite::Pink, false, 1.0f, false, 1}},
        {3, 3, 2, {true, DaySprite::Purple, true, 0.5f, true, 2}},
        {4, 3, 1, {false, DaySprite::Blue, false, 1.0f, true, 0}},
        {2, 3, 1, {true, DaySprite::Purple, true, 0.5f, true, 0}},
        {0, 9, 1, {true, DaySprite::Purple, true, 0.5f, true, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sign::DrawDay(c.index, c.count, c.canSign), c.look) << c.index << " of " << c.count;
    EXPECT_TRUE(sign::ShowsCountdown(2, 1));
    EXPECT_FALSE(sign::ShowsCountdown(2, 0));
    EXPECT_FALSE(sign::ShowsCountdown(1, 1));
}

TEST(SignRules, TheStoredDateIsIsoAndAnUnreadableOneIsAbsent) {
    EXPECT_EQ(sign::FormatSignDate(1767225600000 + 8 * 3600000 + 5000), "2026-01-01T08:00:05Z");
    EXPECT_EQ(sign::ParseSignDay("2026-01-01T08:00:05Z"), 20454);
    EXPECT_EQ(sign::ParseSignDay("2025-12-31"), 20453);
    // 2025-02-30 has the right shape but is no real date; 2025-1-01 lacks the padding zero.
    for (const char* bad :
         {"", "12/31/2025 10:00:00", "2025-02-30", "2025-13-01", "2025-1-01", "2025-12-31 10:00"})
        EXPECT_EQ(sign::ParseSignDay(bad), std::nullopt) << bad;

    // Last signed on 31 December, opened on 1 January: a new day.
    const int jan1 = 20454;
    // Whole day numbers are compared, 20453 against 20454, so one second before midnight is
    // already another day and the change of year needs no special case.
    EXPECT_TRUE(sign::MaySignLocally(sign::ParseSignDay("2025-12-31T23:59:59Z"), jan1));
    EXPECT_FALSE(sign::MaySignLocally(sign::ParseSignDay("2026-01-01T00:00:00Z"), jan1));
    EXPECT_TRUE(sign::MaySignLocally(std::nullopt, jan1));
}

}  // namespace
