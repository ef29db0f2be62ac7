// The server-set game parameters: defaults, a partial check-in record, and
// values of the wrong type.
#include <gtest/gtest.h>

#include "levels/types/Game_Data.h"
#include "tests/support/LogCapture.h"

namespace {

using json = nlohmann::ordered_json;

TEST(Game_Data, DefaultsOfEveryField) {
    // The ordered JSON type keeps keys in insertion order, so the dumped text also depends on the
    // order of writing. The keys are compared letter by letter, odd spellings included, so a
    // renamed key fails here.
    json expected = json::parse(R"({
        "Gift_Limit":99,"Gift_Rate_Down":120,"Gift_Rate_Up":150,"gift_Show_Time":30,
        "Dial_Limit":999,"Dial_Rate_Down":15,"Dial_Rate_Up":30,"Dial_Show_Time":15,
        "InterstitialAd_Limit":30,"InterstitialAd_POP":5,"rateApp_Limit":1,"rateApp_POP":7,
        "dayFreeGoldCount":5,"m_ShowRewardInInterstitial":true,"showBanner":true,"gameTypeOrder":[],
        "pushOpenScreenLockLevel":8,"FillGame":"3#7","LineGame":"2#4","OneLineGame":"3#5",
        "AwardLevelInterval":20,"m_nUnlockSign":10,"m_nUnlockAchievement":30,
        "m_nUnlockGlobalAndFriandRank":50,"m_nUnlcokActivity":100,"m_nUnlockSuperPainter":70,
        "m_nUnlockCashChallenge":8})");
    EXPECT_EQ(Game_Data{}.ToJson().dump(), expected.dump()) << "every field, in declaration order";
}

TEST(Game_Data, PartialCheckInRecordKeepsTheRestAtTheirDefaults) {
    // The explicit 0 for m_nUnlockCashChallenge must replace the default 8: a value of zero is not
    // the same as an absent key.
    auto d = Game_Data::FromJson(json::parse(R"({
        "Dial_Limit": 5, "showBanner": false, "gameTypeOrder": [3, 1, 9], "LineGame": "1#2#3",
        "m_nUnlockCashChallenge": 0, "unknownKey": "ignored"})"));
    // Starting from the defaults and changing five fields lets one comparison prove that all the
    // others were left alone.
    Game_Data want;
    want.Dial_Limit = 5;
    want.showBanner = false;
    want.gameTypeOrder = {3, 1, 9};
    want.LineGame = "1#2#3";
    want.m_nUnlockCashChallenge = 0;
    EXPECT_EQ(d, want);
    EXPECT_EQ(d.AwardLevelInterval, 20) << "absent keeps the default";
    EXPECT_EQ(Game_Data::FromJson(d.ToJson()), d) << "written and read back";
}

TEST(Game_Data, WrongTypesKeepTheDefaultWithALogLine) {
    struct Case {
        const char* record;
        std::function<bool(const Game_Data&)> kept;
    };
    // 4294967296 is 2 to the 32nd, and cut to 32 bits it would become 0. One bad element discards
    // the whole array, so [1,"2"] does not leave [1]. For showBanner the value alone proves
    // little, since a converted 1 would also be true; the warning count settles it.
    std::vector<Case> cases = {
        {R"({"Gift_Limit":"99"})", [](auto& d) { return d.Gift_Limit == 99; }},
        {R"({"Gift_Limit":12.5})", [](auto& d) { return d.Gift_Limit == 99; }},
        {R"({"Gift_Limit":4294967296})", [](auto& d) { return d.Gift_Limit == 99; }},
        {R"({"showBanner":1})", [](auto& d) { return d.showBanner; }},
        {R"({"FillGame":37})", [](auto& d) { return d.FillGame == "3#7"; }},
        {R"({"gameTypeOrder":[1,"2"]})", [](auto& d) { return d.gameTypeOrder.empty(); }},
        {R"({"gameTypeOrder":{"a":1}})", [](auto& d) { return d.gameTypeOrder.empty(); }},
    };
    for (auto& c : cases) {
        // A new capture for each case keeps its count at exactly one line.
        testsupport::LogCapture log;
        auto d = Game_Data::FromJson(json::parse(c.record));
        EXPECT_TRUE(c.kept(d)) << c.record;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << c.record;
    }
    testsupport::LogCapture log;
    // A record that is not an object, or a field that is null, also leads back to the defaults.
    EXPECT_EQ(Game_Data::FromJson(json::parse("[1,2]")), Game_Data{});
    EXPECT_EQ(Game_Data::FromJson(json::parse(R"({"Gift_Limit":null})")), Game_Data{});
}

TEST(Game_Data, RewardChestLevels) {
    Game_Data d;
    // A level counts when the interval divides it: 40 leaves 0, 21 leaves 1.
    EXPECT_TRUE(d.IsAwardLevel(20));
    EXPECT_TRUE(d.IsAwardLevel(40));
    EXPECT_FALSE(d.IsAwardLevel(21));
    d.AwardLevelInterval = 0;
    // An interval of zero means no reward levels, and it has to be caught before a division by it.
    for (int level : {0, 1, 20, 100}) EXPECT_FALSE(d.IsAwardLevel(level)) << level;
    d.AwardLevelInterval = -1;
    // The sign of the interval does not matter: -1 divides every level, and with -20, level 40
    // leaves 0 while 41 leaves 1.
    for (int level : {1, 7, 60}) EXPECT_TRUE(d.IsAwardLevel(level)) << level;
    d.AwardLevelInterval = -20;
    EXPECT_TRUE(d.IsAwardLevel(40));
    EXPECT_FALSE(d.IsAwardLevel(41));
    // This value has no positive counterpart in 32 bits, so negating it would overflow. It does
    // not divide -1, so the answer is false.
    d.AwardLevelInterval = INT32_MIN;  // a wild server value: no overflow
    EXPECT_FALSE(d.IsAwardLevel(-1));
}

}  // namespace
