// The contests' engine-free rules: the checked score sum, what the painter contest counts, the
// configuration record, the reward bands, a contest's phase, a place's coins and a timer's wait.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contests/ContestRules.h"

namespace {

// AddedScore answers with an optional: the sum when it fits an int, nothing when it would pass
// either end. The sum is judged, not the operands, so INT_MAX + INT_MIN is accepted and gives -1.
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

// Two conditions decide, so of the ten combinations tried only normal play with a first solve
// counts.
TEST(ContestRules, ThePainterCountsFirstSolvesInNormalPlayOnly) {
    for (PlayType play :
         {PlayType::None, PlayType::Normal, PlayType::Activity, PlayType::Challenge, PlayType::Task})
        for (bool first : {false, true})
            EXPECT_EQ(contests::PainterCounts(play, first), play == PlayType::Normal && first)
                << static_cast<int>(play) << " " << first;
}

TEST(ContestRules, ThePlacesOfTheBandsEarnTheirGold) {
    const std::vector<std::pair<std::string, int>> bands = {{"1", 500}, {"2", 300}, {"3", 100}, {"4,10", 50}};
    // A range key holds both of its ends and may name them in either order: "10,4" covers places 4
    // to 10, so 11 earns nothing.
    const std::vector<std::pair<std::string, int>> reversed = {{"10,4", 50}, {"3", 100}};
    // Keys that are no place or range must not stop the search. For place 2, "1,2,3" is skipped
    // and logged, "x" and "2,y" are skipped silently, and "2" then gives 20.
    const std::vector<std::pair<std::string, int>> odd = {
        {"1,2,3", 900}, {"x", 800}, {"2,y", 700}, {"2", 20}};
    const struct {
        const std::vector<std::pair<std::string, int>>* bands;
        int place, gold;
    } cases[] = {
        {&bands, 1, 500},   {&bands, 2, 300},    {&bands, 3, 100},   {&bands, 4, 50}, {&bands, 7, 50},
        {&bands, 10, 50},   {&bands, 11, 0},     {&bands, 0, 0},     {&bands, -1, 0}, {&reversed, 7, 50},
        {&reversed, 4, 50}, {&reversed, 10, 50}, {&reversed, 11, 0}, {&odd, 2, 20},   {&odd, 1, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> bad;
        EXPECT_EQ(contests::RewardGoldOf(*c.bands, c.place, [&](const std::string& k) { bad.push_back(k); }),
                  c.gold)
            << "place " << c.place;
        if (c.bands == &odd) {
            EXPECT_EQ(bad, std::vector<std::string>{"1,2,3"}) << "only a key of three parts is logged";
        }
    }
    // The first band that holds the place wins.
    EXPECT_EQ(contests::RewardGoldOf({{"1,5", 70}, {"3", 90}}, 3), 70);
}

TEST(ContestRules, AConfigurationReadsByNameAndKeepsItsBandOrder) {
    // The reward entry "bad" has text for its gold and is dropped without failing the whole
    // record, which leaves two bands; the unknown name "extra" is ignored.
    auto c = contests::ContestConfig::Parse(
        R"({"startTime":10.5,"endTime":20,"rewardEndTime":30,"nextTime":40,"activityVersion":"v7",)"
        R"("rewardConfig":{"4,10":50,"1":500,"bad":"x"},"seed":-3,"extra":1})");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->startTime, 10.5);
    EXPECT_EQ(c->nextTime, 40);
    EXPECT_EQ(c->activityVersion, "v7");
    EXPECT_EQ(c->seed, -3);
    ASSERT_EQ(c->rewardConfig.size(), 2u);
    // Bands stay in the order of the text; sorting by key would put "1" first. The order matters
    // because the first band that holds a place wins.
    EXPECT_EQ(c->rewardConfig[0].first, "4,10");
    EXPECT_EQ(contests::ContestConfig::Parse(c->ToJson().dump())->rewardConfig, c->rewardConfig);
    // Text that is broken, or valid JSON but not an object, gives no configuration at all.
    for (const char* bad : {"", "[1,2]", "\"text\"", "{broken"})
        EXPECT_FALSE(contests::ContestConfig::Parse(bad)) << bad;
    // A field of the wrong type falls back to its default while the record is still accepted; 1e12
    // counts as such for the seed because it does not fit an int.
    auto typed = contests::ContestConfig::Parse(R"({"startTime":"soon","seed":1e12,"activityVersion":5})");
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->startTime, 0);
    EXPECT_EQ(typed->seed, 0);
    EXPECT_EQ(typed->activityVersion, "");
}

TEST(ContestRules, PhasePlaceCoinsAndTimerWait) {
    using S = contests::ActivityState;
    EXPECT_EQ(contests::GetActivityState(100, 200, 99.9), S::NoStart);
    EXPECT_EQ(contests::GetActivityState(100, 200, 100), S::GoOn);
    EXPECT_EQ(contests::GetActivityState(100, 200, 200), S::GoOn) << "still open at the end itself";
    EXPECT_EQ(contests::GetActivityState(100, 200, 200.01), S::End);

    using G = contests::GoldIconState;
    // Place 0 gets the same icon as the places after the third.
    const std::pair<int, G> coins[] = {{1, G::Much}, {2, G::Three}, {3, G::Two}, {4, G::One}, {0, G::One}};
    for (const auto& [place, state] : coins) EXPECT_EQ(contests::GetGoldIconState(place), state) << place;

    // The wait is the time left plus one second: 130 - 100 + 1 = 31.
    EXPECT_EQ(contests::BoundaryWait(130, 100), 31.0);
    EXPECT_FALSE(contests::BoundaryWait(100, 100)) << "a boundary now is not ahead";
    EXPECT_FALSE(contests::BoundaryWait(90, 100));
}

}  // namespace
