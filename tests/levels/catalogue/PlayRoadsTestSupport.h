#pragma once
// The roads into a level and out of it, as a table: a case sets the catalogue up (play type,
// style, progress, current level, stored last-played), does one thing (the grid's start key, a
// road's own start, a finish, a next) and says what that leaves behind (levels started, the
// stored progress and last-played record, the named events, the calls of the program's
// features, the settlement counters). The level flow's tests run its own road with it; the
// contests' and the daily tasks' tests run theirs, each collecting its own calls.
//
// Line (type 1): 9901 with eight levels, then 9902 with two. Fill (type 2): 9911 to 9914 with
// two levels each, then 9915 with eight.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "framework/storage/CommonDataManager.h"
#include "levels/catalogue/PlayRoads.h"
#include "levels/settlement/SettlementController.h"
#include "tests/levels/LevelsTestSupport.h"

namespace roadstest {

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
    std::vector<std::string> calls;   // the features' calls (the program's Calls)
    std::array<int, 3> counters;      // settlement, activity, challenge
};

// What a program collects after the act: its features' recorded calls, in a fixed order.
using Calls = std::function<std::vector<std::string>()>;
// A road's own start, for the roads the level flow cannot start by itself (the cash challenge):
// handed the case and the catalogue.
using Start = std::function<void(const RoadCase&, LevelStyleManager&)>;

inline std::string Record(std::vector<int> levels) {
    std::string keys, values;
    for (int l : levels) {
        keys += (keys.empty() ? "" : ",") + std::to_string(l);
        values += std::string(values.empty() ? "" : ",") + "0";
    }
    return R"({"m_keys":[)" + keys + R"(],"m_values":[)" + values + "]}";
}

inline std::string Last(int type, int style, int level) {
    return R"({"type":)" + std::to_string(type) + R"(,"levelStyle":)" + std::to_string(style) +
           R"(,"level":)" + std::to_string(level) + "}";
}

inline GameType TypeOf(int style) {
    return style < 9910 ? GameType::LineGame : GameType::FillGame;
}

inline void RunRoad(const RoadCase& c, const Calls& calls, const Start& start = {}) {
    SCOPED_TRACE(c.name);
    levelstest::CatalogueEnv env;
    LevelStyleManager::RegisterMode<levelstest::FixtureLevelManager>(GameType::LineGame,
                                                                     "Test_Line_Load_Info");
    LevelStyleManager::RegisterMode<levelstest::FixtureLevelManager>(GameType::FillGame,
                                                                     "Test_Challenge_Load_Info");
    const std::string key = c.style < 9910 ? "Test_Line_" + std::to_string(c.style - 9900)
                                           : "Test_Challenge_" + std::to_string(c.style - 9910);
    if (!c.finished.empty()) engine::PlayerPrefs::SetString(key, Record(c.finished));
    CommonDataManager::Instance().SetLastPlayInfo(c.lastPlay);
    ASSERT_EQ(env.LoadAndWait(), 1);
    const std::string recordBefore = engine::PlayerPrefs::GetString(key, "");

    auto& cat = env.catalogue();
    levelstest::FixtureLevelManager* manager = env.Manager(c.style);
    ASSERT_NE(manager, nullptr);
    manager->currentLevel = c.current;
    cat.playType = c.play;
    // A road's own start selects the style itself; the challenge's game type comes from its button.
    const bool selected = c.act != Act::Start;
    cat.gameType = selected || c.play == PlayType::Challenge ? TypeOf(c.style) : GameType::None;
    cat.currentLevelStyle = selected ? static_cast<LevelStyle>(c.style) : LevelStyle::None;
    levelstest::RecordedEvents().clear();
    calls();  // what an earlier case left behind is not this one's

    switch (c.act) {
        case Act::Key:
            Messenger<int>::Broadcast(MessageDefines::StartPlayLevel, c.arg);
            break;
        case Act::Start:
            if (c.play == PlayType::Task) cat.StartPlayByTask(static_cast<LevelStyle>(c.style), c.arg);
            if (c.play == PlayType::Activity)
                cat.StartPlayByActiveity(static_cast<LevelStyle>(c.style), c.arg);
            if (start) start(c, cat);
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
    EXPECT_EQ(levelstest::EventLines(), c.events);
    EXPECT_EQ(calls(), c.calls);
    auto* counters = SettlementController::Instance();
    EXPECT_EQ((std::array<int, 3>{counters->GetCount(), counters->GetActivityCount(),
                                  counters->GetChallengeCount()}),
              c.counters);
}

// Takes the recorded calls out of a feature's list: what the next Calls() answers is new.
inline std::vector<std::string> Take(std::vector<std::string>& recorded) {
    std::vector<std::string> out;
    out.swap(recorded);
    return out;
}

}  // namespace roadstest
