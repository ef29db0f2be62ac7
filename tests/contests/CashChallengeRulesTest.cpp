// The cash challenge's engine-free rules: the award table by the day's pass count and the day
// number, the computed daily target, the day number itself, the bar toward the top 10, the
// winner's address checks and the records' reading of broken input.
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "contests/CashChallengeModel.h"

namespace {

using namespace contests::cash;
using nlohmann::ordered_json;

// Tries every pass count from 0 to 120 and keeps those that earn, so a case's list also proves
// that pass 0 and the counts missing from it, even those past the last award, earn nothing.
std::vector<int> AwardedPasses(int leftDay) {
    std::vector<int> out;
    for (int n = 0; n <= 120; ++n)
        if (AwardsDiamonds(n, leftDay)) out.push_back(n);
    return out;
}

TEST(CashChallengeRules, AwardsByTheDaysPassCountAndTheDayNumber) {
    struct Case {
        int leftDay;
        std::vector<int> passes;
    };
    // Twelve passes earn on day 1, twelve on day 0 and eleven on day -5. At five diamonds an award
    // the targets are 60, 60 and 55.
    const Case cases[] = {
        {1, {5, 10, 15, 20, 21, 31, 41, 53, 63, 73, 83, 93}},
        {0, {1, 6, 11, 16, 22, 32, 42, 54, 64, 74, 84, 94}},
        // Past the end the products go negative for the first passes: the remainder keeps the
        // dividend's sign, so the first pass earns nothing and the day has one award fewer.
        {-5, {6, 11, 16, 27, 37, 47, 59, 69, 79, 89, 99}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AwardedPasses(c.leftDay), c.passes) << "L = " << c.leftDay;
        EXPECT_EQ(DiamondTarget(c.leftDay), kOnceAddDiamond * static_cast<int>(c.passes.size()))
            << "L = " << c.leftDay;
    }
    EXPECT_EQ(DiamondTarget(-5), 55) << "the target is computed, not a fixed 60";
}

TEST(CashChallengeRules, TheDayNumberIsOneUntilADayAfterTheEnd) {
    const int64_t end = 1'800'000'000;
    struct Case {
        double now;
        int leftDay;
    };
    // Before the end the number is 1 however many days remain, and it stays 1 for a full day
    // after. Then it falls by one for each whole day past the end: 6.2 days past gives 1 - 6 = -5.
    const Case cases[] = {
        {end - 5 * 86400.0, 1}, {end - 1, 1},     {end + 0.5 * 86400, 1},
        {end + 86399.9, 1},     {end + 86401, 0}, {end + 6.2 * 86400, -5},
    };
    for (const Case& c : cases) EXPECT_EQ(LeftDay(end, c.now), c.leftDay) << c.now - end;
}

TEST(CashChallengeRules, TheBarTowardTheTopTen) {
    std::vector<int> top;
    // Integer division makes the step 28, so the loop gives 300, 272 and so on down to 48, ten
    // values. The last is then set to 40 as the bar for tenth place.
    for (int v = 300; v >= 40; v -= 260 / 9) top.push_back(v);
    top.back() = 40;
    ASSERT_EQ(top.size(), 10u);
    struct Case {
        int diamonds;
        std::vector<int> places;
        double width;
        bool top10Tip;
    };
    // Tenth place sits at 648 and first place at 870.5. 170 lies halfway from 40 to 300, so its
    // width is halfway too: 759.25. Going past first place widens nothing, and zero or fewer
    // diamonds give no bar. In {7, 7} first and last are equal, so the gap between them is zero
    // and must not be divided by.
    const Case cases[] = {
        {0, top, 0, true},         {-5, top, 0, true},        {20, top, 335, true},     {40, top, 648, false},
        {170, top, 759.25, false}, {300, top, 870.5, false},  {999, top, 870.5, false}, {1, {}, 648, false},
        {0, {}, 0, true},          {7, {7, 7}, 870.5, false},
    };
    for (const Case& c : cases) {
        const Progress p = ProgressOf(c.diamonds, c.places);
        EXPECT_DOUBLE_EQ(p.width, c.width) << c.diamonds;
        EXPECT_EQ(p.showTop10Tip, c.top10Tip) << c.diamonds;
    }
    // An empty list still needs two different marks: one diamond reaches the top 10 and two reach
    // first place.
    const Progress empty = ProgressOf(1, {});
    EXPECT_EQ(empty.top10, 1);
    EXPECT_EQ(empty.top1, 2);
    EXPECT_EQ(empty.places, 10);
    const Progress full = ProgressOf(20, top);
    EXPECT_EQ(full.top10, 40);
    EXPECT_EQ(full.top1, 300);
    EXPECT_EQ(full.places, 10);
}

TEST(CashChallengeRules, AWinnersAddressIsCheckedAndTravelsOnlyEncrypted) {
    for (const char* good : {"ana@mail.example", "a.b+c@sub.example.org", "x@y.io"})
        EXPECT_TRUE(IsEmailAddress(good)) << good;
    for (const char* bad : {"", "@", "ana", "ana@", "@mail.example", "ana@mail", "ana@@mail.example",
                            "a na@mail.example", "ana@mail.example\n", "ana@.example", "ana@mail..example",
                            "ana@mail.example.", "<a@b.example>", "a@b.c@d.example"})
        EXPECT_FALSE(IsEmailAddress(bad)) << bad;
    // Mail addresses allow 64 characters before the @, so 65 is the first length that must fail.
    EXPECT_FALSE(IsEmailAddress(std::string(65, 'a') + "@mail.example")) << "local part too long";

    // Any host will do with https, while plain http is accepted just for the machine itself, with
    // or without a port.
    for (const char* ok : {"https://game.example", "https://game.example:8443/", "http://127.0.0.1:4711",
                           "http://[::1]:80", "http://localhost"})
        EXPECT_TRUE(IsPrivateEndpoint(ok)) << ok;
    // The whole host has to match: 127.0.0.1.example.com and localhost.example merely begin like
    // the loopback names.
    for (const char* no : {"http://game.example", "http://127.0.0.1.example.com", "http://localhost.example",
                           "ftp://game.example", "", "https://"})
        EXPECT_FALSE(IsPrivateEndpoint(no)) << no;
}

TEST(CashChallengeRules, RecordsRoundTripAndBrokenOnesReadAsNothing) {
    CashChallengeConfigModel c;
    c.rewardConfig = {{"1", 500}, {"2", 200}};
    c.activityVersion = "v7";
    c.totalMoney = 1000;
    c.showTime = 1, c.startTime = 2, c.endTime = 3, c.rewardEndTime = 4, c.nextTime = 9;
    // ordered_json writes keys in the order they were inserted, so this text also fixes the key
    // order of ToJson, which differs from the order of the assignments above.
    EXPECT_EQ(c.ToJson().dump(),
              R"({"rewardConfig":{"1":500,"2":200},"rewardEndTime":4,"activityVersion":"v7","nextTime":9,)"
              R"("totalMoney":1000,"startTime":2,"showTime":1,"endTime":3})");
    auto back = CashChallengeConfigModel::FromJson(c.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), c.ToJson());
    EXPECT_EQ(back->Prize(2), 200);
    EXPECT_EQ(back->Prize(3), std::nullopt);

    // One value of the wrong type rejects the whole record; no half-filled one comes back.
    for (const char* broken : {R"([])", R"({"endTime":"soon"})", R"({"rewardConfig":[1]})",
                               R"({"rewardConfig":{"1":"lots"}})", R"({"activityVersion":7})"})
        EXPECT_FALSE(CashChallengeConfigModel::FromJson(ordered_json::parse(broken))) << broken;
    for (const char* broken : {R"({"diamondNum":"5"})", R"({"levelFinished":{"LineGame":"x"}})", R"(3)"})
        EXPECT_FALSE(CashChallengeUserData::FromJson(ordered_json::parse(broken))) << broken;

    // The rank may come as text and is read as a number, while the money stays text. A rank that
    // is no number fails the row.
    auto row = CashChallengeRankModel::FromJson(ordered_json::parse(
        R"({"rank":"2","userName":"Mira","userId":"u2","userLogo":"3","isVip":1,"diamonds":140,"money":"200"})"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->rank, 2);
    EXPECT_EQ(row->money, "200");
    EXPECT_FALSE(CashChallengeRankModel::FromJson(ordered_json::parse(R"({"rank":"second"})")));
}

}  // namespace
