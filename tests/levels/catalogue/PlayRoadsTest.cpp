// The four roads into a level and out of it: what a start, a finish and a next-level call leave
// behind by play type (progress record, "lastPlayInfo", analytics events, contest and task
// calls, settlement counters).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "contests/CashChallengeController.h"
#include "contests/RandomLevelActivityManager.h"
#include "contests/SuperPainterActivityManager.h"
#include "framework/storage/CommonDataManager.h"
#include "framework/ui/LockPageWindow.h"
#include "levels/settlement/SettlementController.h"
#include "rewards/AchievementController.h"
#include "tests/levels/LevelsTestSupport.h"

namespace {

using levelstest::CatalogueEnv;
using levelstest::FixtureLevelManager;

// Line (type 1): 9901 with eight levels, then 9902 with two. Fill (type 2): 9911 to 9914 with
// two levels each, then 9915 with eight.
constexpr int kLine1 = 9901, kLine2 = 9902, kFourth = 9914, kFifth = 9915;

// Key: the level grid's StartPlayLevel (15); Start: the road's own start.
enum class Act { Key, Start, Finish, Next };
constexpr const char* kUnchanged = "=";

struct RoadCase {
    const char* name;
    PlayType play;
    int style;  // the style selected (normal play) or handed to the start (task, contest)
    std::vector<int> finished;
    int current;           // the level being played before the call
    std::string lastPlay;  // stored before
    Act act;
    int arg;
    // After the call.
    std::vector<int> started;         // levels started on the case's style
    std::string record;               // the style's stored progress ("=": untouched)
    std::string lastPlayAfter;        // "=": as before
    std::vector<std::string> events;  // "event key value"
    std::vector<std::string> calls;   // contest and task calls
    std::array<int, 3> counters;      // settlement, activity, challenge
};

std::string Record(std::vector<int> levels) {
    std::string keys, values;
    for (int l : levels) {
        keys += (keys.empty() ? "" : ",") + std::to_string(l);
        values += std::string(values.empty() ? "" : ",") + "0";
    }
    return R"({"m_keys":[)" + keys + R"(],"m_values":[)" + values + "]}";
}

std::string Last(int type, int style, int level) {
    return R"({"type":)" + std::to_string(type) + R"(,"levelStyle":)" + std::to_string(style) +
           R"(,"level":)" + std::to_string(level) + "}";
}

GameType TypeOf(int style) {
    return style < 9910 ? GameType::LineGame : GameType::FillGame;
}

void RunRoad(const RoadCase& c) {
    SCOPED_TRACE(c.name);
    CatalogueEnv env;
    LevelStyleManager::RegisterMode<FixtureLevelManager>(GameType::LineGame, "Test_Line_Load_Info");
    LevelStyleManager::RegisterMode<FixtureLevelManager>(GameType::FillGame, "Test_Challenge_Load_Info");
    const std::string key = c.style < 9910 ? "Test_Line_" + std::to_string(c.style - 9900)
                                           : "Test_Challenge_" + std::to_string(c.style - 9910);
    if (!c.finished.empty()) engine::PlayerPrefs::SetString(key, Record(c.finished));
    CommonDataManager::Instance().SetLastPlayInfo(c.lastPlay);
    ASSERT_EQ(env.LoadAndWait(), 1);
    const std::string recordBefore = engine::PlayerPrefs::GetString(key, "");

    auto& cat = env.catalogue();
    FixtureLevelManager* manager = env.Manager(c.style);
    ASSERT_NE(manager, nullptr);
    manager->currentLevel = c.current;
    cat.playType = c.play;
    // A road's own start selects the style itself; the challenge's game type comes from its button.
    const bool selected = c.act != Act::Start;
    cat.gameType = selected || c.play == PlayType::Challenge ? TypeOf(c.style) : GameType::None;
    cat.currentLevelStyle = selected ? static_cast<LevelStyle>(c.style) : LevelStyle::None;
    EventLogger::Instance().ClearRecorded();

    switch (c.act) {
        case Act::Key:
            Messenger<int>::Broadcast(MessageDefines::StartPlayLevel, c.arg);
            break;
        case Act::Start:
            if (c.play == PlayType::Task) cat.StartPlayByTask(static_cast<LevelStyle>(c.style), c.arg);
            if (c.play == PlayType::Activity)
                cat.StartPlayByActiveity(static_cast<LevelStyle>(c.style), c.arg);
            if (c.play == PlayType::Challenge) {
                for (int i = 0; i < c.arg; ++i)
                    CashChallengeController::Instance()->AddPassLevel(GameType::FillGame);
                CashChallengeController::Instance()->recordedCalls.clear();
                cat.StartPlayCashChallenge();
            }
            break;
        case Act::Finish:
            Messenger<int>::Broadcast(MessageDefines::OnFinishLevel, c.arg);
            break;
        case Act::Next:
            Messenger<>::Broadcast(MessageDefines::StartPlayNextLevel);
            break;
    }

    EXPECT_EQ(manager->started, c.started);
    if (!c.started.empty()) {
        // The style is current already when the mode's start message goes out.
        EXPECT_EQ(manager->currentStyleAtStart.back(), static_cast<LevelStyle>(c.style));
        EXPECT_EQ(cat.currentLevelStyle, static_cast<LevelStyle>(c.style));
        EXPECT_EQ(cat.gameType, TypeOf(c.style));
    }
    EXPECT_EQ(engine::PlayerPrefs::GetString(key, ""), c.record == kUnchanged ? recordBefore : c.record);
    EXPECT_EQ(CommonDataManager::Instance().LastPlayInfo(),
              c.lastPlayAfter == kUnchanged ? c.lastPlay : c.lastPlayAfter);
    std::vector<std::string> events;
    for (const auto& e : EventLogger::Instance().Recorded())
        events.push_back(e.eventName + " " + e.key + " " + e.value);
    EXPECT_EQ(events, c.events);
    std::vector<std::string> calls;
    for (const auto& list : {SuperPainterActivityManager::Instance()->recordedCalls,
                             RandomLevelActivityManager::Instance()->recordedCalls,
                             CashChallengeController::Instance()->recordedCalls,
                             AchievementController::Instance()->recordedCalls})
        calls.insert(calls.end(), list.begin(), list.end());
    EXPECT_EQ(calls, c.calls);
    auto* counters = SettlementController::Instance();
    EXPECT_EQ((std::array<int, 3>{counters->GetCount(), counters->GetActivityCount(),
                                  counters->GetChallengeCount()}),
              c.counters);
}

using P = PlayType;
const std::vector<std::string> kStartLine = {"start_game action connect_line"};
const std::vector<std::string> kPainterPoint = {"AddActivityScore(1, 1)"};

// Columns: name; play type, style, finished levels, current level, stored last-played; the call
// and its argument; then the levels started, the stored record, the stored last-played, the
// events, the contest and task calls, the counters.
// clang-format off
TEST(PlayRoads, Starts) {
    const RoadCase cases[] = {
        {"normal, 0 finished: level 1 starts",
         P::Normal, kLine1, {}, 0, "", Act::Key, 1,
         {1}, kUnchanged, Last(1, kLine1, 1), kStartLine, {}, {0, 0, 0}},
        {"normal, 0 finished: level 2 is refused, the start still logged",
         P::Normal, kLine1, {}, 0, "", Act::Key, 2,
         {}, kUnchanged, kUnchanged, kStartLine, {}, {0, 0, 0}},
        {"normal, 1 to 5 finished: level 6 starts",
         P::Normal, kLine1, {1, 2, 3, 4, 5}, 0, "", Act::Key, 6,
         {6}, kUnchanged, Last(1, kLine1, 6), kStartLine, {}, {0, 0, 0}},
        {"normal, 1 to 5 finished: a finished level replays",
         P::Normal, kLine1, {1, 2, 3, 4, 5}, 0, "", Act::Key, 2,
         {2}, kUnchanged, Last(1, kLine1, 2), kStartLine, {}, {0, 0, 0}},
        {"normal, 1 to 5 finished: level 7 is refused",
         P::Normal, kLine1, {1, 2, 3, 4, 5}, 0, "", Act::Key, 7,
         {}, kUnchanged, kUnchanged, kStartLine, {}, {0, 0, 0}},
        {"normal: beyond the last level is refused",
         P::Normal, kLine2, {1, 2}, 0, "", Act::Key, 3,
         {}, kUnchanged, kUnchanged, kStartLine, {}, {0, 0, 0}},
        {"normal: level 0 is refused",
         P::Normal, kLine1, {}, 0, "", Act::Key, 0,
         {}, kUnchanged, kUnchanged, kStartLine, {}, {0, 0, 0}},
        {"the level-grid key outside normal play does nothing",
         P::Task, kLine1, {}, 0, "", Act::Key, 1,
         {}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
        {"task: any level, no record, no event",
         P::Task, kLine1, {}, 0, "", Act::Start, 5,
         {5}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
        {"contest: any level, no record, no event",
         P::Activity, kLine2, {}, 0, "", Act::Start, 2,
         {2}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
        {"challenge, 0 passed: the fourth style's level 1",
         P::Challenge, kFourth, {}, 0, "", Act::Start, 0,
         {1}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
        {"challenge, the fourth style passed: the fifth style's level 1",
         P::Challenge, kFifth, {}, 0, "", Act::Start, 2,
         {1}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
    };
    for (const auto& c : cases) RunRoad(c);
}

TEST(PlayRoads, Finishes) {
    const RoadCase cases[] = {
        {"normal, first solve: recorded, painter point, first-solve event, last-played moves on",
         P::Normal, kLine1, {1, 2}, 3, Last(1, kLine1, 3), Act::Finish, 0,
         {}, Record({1, 2, 3}), Last(1, kLine1, 4),
         {"level_connectline action Style_001 level_0003"}, kPainterPoint, {1, 0, 0}},
        {"normal, repeat solve: no point, no event, still saved and counted",
         P::Normal, kLine1, {1, 2, 3}, 2, Last(1, kLine1, 2), Act::Finish, 0,
         {}, kUnchanged, Last(1, kLine1, 3), {}, {}, {1, 0, 0}},
        {"normal, last level of a style with a following one: last-played -1",
         P::Normal, kLine1, {1, 2, 3, 4, 5, 6, 7}, 8, Last(1, kLine1, 8), Act::Finish, 0,
         {}, Record({1, 2, 3, 4, 5, 6, 7, 8}), Last(1, kLine1, -1),
         {"level_connectline action Style_001 level_0008"}, kPainterPoint, {1, 0, 0}},
        {"normal, last level of the type's last style: last-played unchanged",
         P::Normal, kLine2, {1}, 2, Last(1, kLine2, 2), Act::Finish, 0,
         {}, Record({1, 2}), kUnchanged,
         {"level_connectline action Test Style Two level_0002"}, kPainterPoint, {1, 0, 0}},
        {"normal, nothing stored as last played: nothing written",
         P::Normal, kLine1, {}, 1, "", Act::Finish, 0,
         {}, Record({1}), kUnchanged,
         {"level_connectline action Style_001 level_0001"}, kPainterPoint, {1, 0, 0}},
        {"normal, a stored last-played text that is no record: left as it is",
         P::Normal, kLine1, {}, 1, "{\"type\":", Act::Finish, 0,
         {}, Record({1}), kUnchanged,
         {"level_connectline action Style_001 level_0001"}, kPainterPoint, {1, 0, 0}},
        {"contest: a point and the contest counter, no record",
         P::Activity, kLine1, {}, 4, "", Act::Finish, 0,
         {}, kUnchanged, kUnchanged, {}, {"AddActivityScore(1)"}, {0, 1, 0}},
        {"challenge: a passed level, its event, the challenge counter",
         P::Challenge, kFourth, {}, 1, "", Act::Finish, 0,
         {}, kUnchanged, kUnchanged, {"cash_challenge action one_line level_0001"}, {"AddPassLevel(2)"}, {0, 0, 1}},
        {"task: the type's task is done",
         P::Task, kLine1, {}, 3, "", Act::Finish, 0,
         {}, kUnchanged, kUnchanged, {}, {"ChangeTaskState(1, 1, true)"}, {0, 0, 0}},
        {"no road: nothing",
         P::None, kLine1, {}, 3, Last(1, kLine1, 3), Act::Finish, 0,
         {}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
    };
    for (const auto& c : cases) RunRoad(c);
}

TEST(PlayRoads, NextLevel) {
    const RoadCase cases[] = {
        {"normal: the next level goes through the start rule",
         P::Normal, kLine1, {1, 2, 3}, 3, "", Act::Next, 0,
         {4}, kUnchanged, Last(1, kLine1, 4), kStartLine, {}, {0, 0, 0}},
        {"normal, after the style's last level: nothing",
         P::Normal, kLine2, {1, 2}, 2, "", Act::Next, 0,
         {}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
        {"contest: the contest picks the level",
         P::Activity, kLine1, {}, 1, "", Act::Next, 0,
         {}, kUnchanged, kUnchanged, {}, {"StartPlay()"}, {0, 0, 0}},
        {"challenge: the next challenge level",
         P::Challenge, kFourth, {}, 1, "", Act::Next, 0,
         {1}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
        {"task: nothing",
         P::Task, kLine1, {}, 1, "", Act::Next, 0,
         {}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
    };
    for (const auto& c : cases) RunRoad(c);
}
// clang-format on

}  // namespace
