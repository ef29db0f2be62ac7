// The contests' roads into a level, as RegisterContests plugs them into the level flow: the
// random-level contest's score and next level, the cash challenge's passes, start and toast, and
// the painter contest's point for a first solve in normal play (the level-solved event).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "contests/CashChallengeController.h"
#include "contests/ContestCore.h"
#include "contests/RandomLevelActivityManager.h"
#include "contests/RegisterContests.h"
#include "contests/SuperPainterActivityManager.h"
#include "framework/ui/LockPageWindow.h"
#include "levels/catalogue/PlayRoads.h"
#include "online/TimeHelper.h"
#include "tests/levels/catalogue/PlayRoadsTestSupport.h"

namespace {

using namespace roadstest;
using P = PlayType;

// The challenge levels passed per game type since the last look, as "passed <type> <count>".
std::vector<std::string> TakePasses() {
    std::vector<std::string> out;
    auto& passed = CashChallengeController::Instance()->_userData.levelFinished;
    for (const auto& [type, count] : passed) out.push_back("passed " + type + " " + std::to_string(count));
    passed.clear();
    return out;
}

// What the contests did in one case, in the order painter, random-level contest, cash challenge.
// Before the act (the first call of a case) an open painter edition of the case's mode is set,
// so that a point shows; after it, the points each contest gained. The random-level contest's
// next level is ContestTimeline's (it needs the home window and a list).
struct Watch {
    GameType type = GameType::None;
    bool armed = false;
    int painter = 0, random = 0;
};
Watch& watch() {
    static Watch w;
    return w;
}

std::string OpenEdition(GameType type) {
    const double now = ContestCore::ContestNow();
    return nlohmann::json{{"startTime", now - 100},
                          {"endTime", now + 1000},
                          {"rewardEndTime", now + 2000},
                          {"activityVersion", "road"},
                          {"seed", static_cast<int>(type)}}
        .dump();
}

std::vector<std::string> ContestCalls() {
    auto& w = watch();
    auto* painter = SuperPainterActivityManager::Instance();
    auto* random = RandomLevelActivityManager::Instance();
    // A challenge that ends in three days (day number 1): a day's first pass earns nothing, so
    // no report leaves for the server.
    CashChallengeController::Instance()->_configModel.endTime =
        static_cast<int64_t>(TimeHelper::GetLocalUTCSeconds()) + 3 * 86400;
    std::vector<std::string> out;
    if (!w.armed) {
        painter->OnConfigReply(OpenEdition(w.type));
        w.armed = true;
    } else {
        if (const int d = painter->GetActivityScore() - w.painter)
            out.push_back("AddActivityScore(" + std::to_string(d) + ", " +
                          std::to_string(static_cast<int>(w.type)) + ")");
        if (const int d = random->GetActivityScore() - w.random)
            out.push_back("AddActivityScore(" + std::to_string(d) + ")");
        if (LevelStyleManager::Instance()->playType == P::None)
            out.push_back("StartPlay(): the list is done");
    }
    w.painter = painter->GetActivityScore();
    w.random = random->GetActivityScore();
    for (const std::string& pass : TakePasses()) out.push_back(pass);
    return out;
}

// The cash challenge's play button: `arg` levels passed before, then the challenge's start.
void ChallengeStart(const RoadCase& c, LevelStyleManager& catalogue) {
    if (c.play != P::Challenge) return;
    CashChallengeController::Instance()->_userData.levelFinished["FillGame"] = c.arg;
    catalogue.StartPlayCashChallenge();
    TakePasses();
}

void RunCase(const RoadCase& c) {
    RegisterContests();
    watch() = {.type = TypeOf(c.style)};
    RunRoad(c, &ContestCalls, &ChallengeStart);
}

const std::vector<std::string> kPainterPoint = {"AddActivityScore(1, 1)"};

// clang-format off
TEST(ContestRoads, Starts) {
    const RoadCase cases[] = {
        {"contest: any level, no record, no event",
         P::Activity, kLine2, {}, 0, "", Act::Start, 2,
         {2}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
        {"challenge, 0 passed: the fourth style's level 1",
         P::Challenge, kFourth, {}, 0, "", Act::Start, 0,
         {1}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
        {"challenge, the fourth style passed: the fifth style's level 1",
         P::Challenge, kFifth, {}, 0, "", Act::Start, 2,
         {1}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
        {"challenge, one into the fifth style: its level 2",
         P::Challenge, kFifth, {}, 0, "", Act::Start, 3,
         {2}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
    };
    for (const auto& c : cases) RunCase(c);
}

TEST(ContestRoads, Finishes) {
    const RoadCase cases[] = {
        {"normal, first solve: a painter point beside the level flow's own road",
         P::Normal, kLine1, {1, 2}, 3, Last(1, kLine1, 3), Act::Finish, 0,
         {}, Record({1, 2, 3}), Last(1, kLine1, 4),
         {"spuerPainterPlay_activity road 0001", "level_connectline action Style_001 level_0003"}, kPainterPoint, {1, 0, 0}},
        {"normal, repeat solve: no painter point",
         P::Normal, kLine1, {1, 2, 3}, 2, Last(1, kLine1, 2), Act::Finish, 0,
         {}, kUnchanged, Last(1, kLine1, 3), {}, {}, {1, 0, 0}},
        {"normal, a fill style's first solve: the point is the fill type's",
         P::Normal, kFifth, {}, 1, "", Act::Finish, 0,
         {}, Record({1}), kUnchanged,
         {"spuerPainterPlay_activity road 0001", "level_oneline action Style_005 level_0001"}, {"AddActivityScore(1, 2)"}, {1, 0, 0}},
        {"contest: a point and the contest counter, no record, no painter point",
         P::Activity, kLine1, {}, 4, "", Act::Finish, 0,
         {}, kUnchanged, kUnchanged, {"play_activity  0001"}, {"AddActivityScore(1)"}, {0, 1, 0}},
        {"challenge: a passed level, its event, the challenge counter",
         P::Challenge, kFourth, {}, 1, "", Act::Finish, 0,
         {}, kUnchanged, kUnchanged, {"cash_challenge action one_line level_0001"}, {"passed FillGame 1"}, {0, 0, 1}},
    };
    for (const auto& c : cases) RunCase(c);
}

TEST(ContestRoads, NextLevel) {
    const RoadCase cases[] = {
        {"challenge: the next challenge level",
         P::Challenge, kFourth, {}, 1, "", Act::Next, 0,
         {1}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
    };
    for (const auto& c : cases) RunCase(c);
}
// clang-format on

class CashChallenge : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterContests();
        LevelStyleManager::RegisterMode<levelstest::FixtureLevelManager>(GameType::LineGame,
                                                                         "Test_Line_Load_Info");
        LevelStyleManager::RegisterMode<levelstest::FixtureLevelManager>(GameType::FillGame,
                                                                         "Test_Challenge_Load_Info");
        ASSERT_EQ(c.env.LoadAndWait(), 1);  // the windows
        ASSERT_EQ(c.LoadAndWait(), 1);      // the catalogue
    }
    LevelStyleManager& cat() { return c.catalogue(); }
    levelstest::CatalogueEnv c;
};

TEST_F(CashChallenge, WithNothingLeftItShowsTheToast) {
    cat().playType = PlayType::Challenge;
    cat().gameType = GameType::LineGame;  // two styles: none takes part
    cat().StartPlayCashChallenge();
    auto* toast = dynamic_cast<LockPageWindow*>(c.env.manager->FindWindow(UIWindowType::Lock_Page));
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(c.env.manager->GetWindowIsOpen(UIWindowType::Lock_Page));
    EXPECT_EQ(toast->tipText->text(), "You've passed all!");

    // All sixteen levels of the fourth and fifth styles passed.
    cat().gameType = GameType::FillGame;
    CashChallengeController::Instance()->_userData.levelFinished["FillGame"] = 10;
    toast->tipText->SetText("");
    cat().StartPlayCashChallenge();
    EXPECT_EQ(toast->tipText->text(), "You've passed all!");
    EXPECT_TRUE(c.Manager(9914)->started.empty());
    EXPECT_TRUE(c.Manager(9915)->started.empty());
}

TEST_F(CashChallenge, OutsideChallengePlayItStartsNothing) {
    cat().playType = PlayType::Normal;
    cat().gameType = GameType::FillGame;
    cat().StartPlayCashChallenge();
    EXPECT_TRUE(c.Manager(9914)->started.empty());
    EXPECT_FALSE(c.env.manager->GetWindowIsOpen(UIWindowType::Lock_Page));
}

TEST_F(CashChallenge, TheRandomLevelContestsPageShowsItsScorePlusOne) {
    const PlayRoad* road = PlayRoads::Find(PlayType::Activity);
    ASSERT_TRUE(road && road->titleLevel);
    const int before = RandomLevelActivityManager::Instance()->GetActivityScore();
    EXPECT_EQ(road->titleLevel(), before + 1);
    RandomLevelActivityManager::Instance()->AddActivityScore(4);
    EXPECT_EQ(road->titleLevel(), before + 5);
}

}  // namespace
