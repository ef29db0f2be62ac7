// The roads into a level and out of it, as far as the level flow goes by itself: normal play's
// own road (progress record, "lastPlayInfo", analytics events, settlement counter), the
// level-solved event a finish begins with, and the dispatch to the roads of the features, which
// the level flow does not know (tests/contests and tests/rewards run the features' own).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/catalogue/PlayRoads.h"
#include "tests/levels/catalogue/PlayRoadsTestSupport.h"

namespace {

using namespace roadstest;
using P = PlayType;
using Strings = std::vector<std::string>;

// Drives the catalogue through start, finish and next messages and compares what happened as lines
// of text. Text() flattens a level-solved event into one string, a listener appends it to the
// shared list Heard(), and test roads append their own lines there, so one comparison checks
// content and order together. The table tests hand their rows to RunRoad, which builds a new
// environment for each row. The RoadDispatch tests keep one environment, put roads of their own in
// place and broadcast the messages directly. As Heard() outlives a test, it has to be emptied
// before it is read.
std::string Text(const LevelSolved& s) {
    return "Solved(" + std::to_string(static_cast<int>(s.gameType)) + ", " +
           std::to_string(static_cast<int>(s.style)) + ", " + std::to_string(s.level) + ", " +
           std::to_string(static_cast<int>(s.playType)) + ", " + (s.firstSolve ? "first" : "again") + ", " +
           std::to_string(s.best) + ")";
}

// What the level-solved event told, and what a test road did, in the order it happened.
Strings& Heard() {
    static Strings heard;
    return heard;
}

// A named function rather than a lambda, so that adding and removing the listener can name the
// same one.
void HearSolved(const LevelSolved& s) {
    Heard().push_back(Text(s));
}

// Listens to the level-solved event while it lives.
class SolvedListener {
public:
    SolvedListener() { PlayRoads::Solved().AddListener(&HearSolved); }
    ~SolvedListener() { PlayRoads::Solved().RemoveListener(&HearSolved); }
};

// RunRoad calls this twice: before the act, to throw away what is left over, and after it, to get
// the lines to compare.
std::vector<std::string> TakeHeard() {
    return Take(Heard());
}

// The listener is declared first so that it is in place for the whole of RunRoad, including the
// act that raises the event.
void RunCase(const RoadCase& c) {
    SolvedListener listener;
    RunRoad(c, &TakeHeard);
}

// Builds the expected line through the same Text() the listener uses. Solved(kLine1, 3, P::Normal,
// true) gives "Solved(1, 9901, 3, 1, first, 0)", the leading 1 being the line type that TypeOf
// derives from a style below 9910.
std::string Solved(int style, int level, P play, bool first, int best = 0) {
    return Text({TypeOf(style), static_cast<LevelStyle>(style), level, play, first, best});
}

// The start event in the form event, key, value. The grid key logs it in normal play even when the
// level is then refused.
const Strings kStartLine = {"start_game action connect_line"};

// Columns: name; play type, style, finished levels, current level, stored last-played; the call
// and its argument; then the levels started, the stored record, the stored last-played, the
// events, what the level-solved event told, the counters.
// clang-format off
TEST(PlayRoads, Starts) {
    // In normal play a level starts if it exists and is finished already or comes right after the
    // finished ones: with 1 to 5 finished, 2 and 6 start and 7 does not. In the row for the second
    // style, level 3 is next in turn but the style has two levels. Task and contest starts skip
    // this rule, so level 5 starts with nothing finished.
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
    };
    for (const auto& c : cases) RunCase(c);
}

TEST(PlayRoads, Finishes) {
    // The solved level is the current one; the argument of a finish is the value saved with it, as
    // the row with 7 shows. A solve counts as first when the stored record lacks the level. The
    // last-played level moves from 3 to 4 inside a style, becomes -1 after level 8 of 8 when
    // another style follows, and stays put when none does. The names in the events are the styles'
    // own, with the level padded to four digits.
    const RoadCase cases[] = {
        {"normal, first solve: recorded, told as first, first-solve event, last-played moves on",
         P::Normal, kLine1, {1, 2}, 3, Last(1, kLine1, 3), Act::Finish, 0,
         {}, Record({1, 2, 3}), Last(1, kLine1, 4),
         {"level_connectline action Style_001 level_0003"}, {Solved(kLine1, 3, P::Normal, true)}, {1, 0, 0}},
        {"normal, repeat solve: told as a repeat, no event, still saved and counted",
         P::Normal, kLine1, {1, 2, 3}, 2, Last(1, kLine1, 2), Act::Finish, 0,
         {}, kUnchanged, Last(1, kLine1, 3), {}, {Solved(kLine1, 2, P::Normal, false)}, {1, 0, 0}},
        {"normal: the finish value is saved and told",
         P::Normal, kLine1, {}, 1, "", Act::Finish, 7,
         {}, R"({"m_keys":[1],"m_values":[7]})", kUnchanged,
         {"level_connectline action Style_001 level_0001"}, {Solved(kLine1, 1, P::Normal, true, 7)}, {1, 0, 0}},
        {"normal, last level of a style with a following one: last-played -1",
         P::Normal, kLine1, {1, 2, 3, 4, 5, 6, 7}, 8, Last(1, kLine1, 8), Act::Finish, 0,
         {}, Record({1, 2, 3, 4, 5, 6, 7, 8}), Last(1, kLine1, -1),
         {"level_connectline action Style_001 level_0008"}, {Solved(kLine1, 8, P::Normal, true)}, {1, 0, 0}},
        {"normal, last level of the type's last style: last-played unchanged",
         P::Normal, kLine2, {1}, 2, Last(1, kLine2, 2), Act::Finish, 0,
         {}, Record({1, 2}), kUnchanged,
         {"level_connectline action Test Style Two level_0002"}, {Solved(kLine2, 2, P::Normal, true)}, {1, 0, 0}},
        {"normal, nothing stored as last played: nothing written",
         P::Normal, kLine1, {}, 1, "", Act::Finish, 0,
         {}, Record({1}), kUnchanged,
         {"level_connectline action Style_001 level_0001"}, {Solved(kLine1, 1, P::Normal, true)}, {1, 0, 0}},
        {"normal, a stored last-played text that is no record: left as it is",
         P::Normal, kLine1, {}, 1, "{\"type\":", Act::Finish, 0,
         {}, Record({1}), kUnchanged,
         {"level_connectline action Style_001 level_0001"}, {Solved(kLine1, 1, P::Normal, true)}, {1, 0, 0}},
        // The level flow has no road of its own for the features' play types: without the
        // feature built, a finish there does nothing, not even the event.
        {"contest without its road: nothing",
         P::Activity, kLine1, {}, 4, "", Act::Finish, 0,
         {}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
        {"challenge without its road: nothing",
         P::Challenge, kFourth, {}, 1, "", Act::Finish, 0,
         {}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
        {"task without its road: nothing",
         P::Task, kLine1, {}, 3, "", Act::Finish, 0,
         {}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
        {"no road: nothing",
         P::None, kLine1, {}, 3, Last(1, kLine1, 3), Act::Finish, 0,
         {}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
    };
    for (const auto& c : cases) RunCase(c);
}

TEST(PlayRoads, NextLevel) {
    // Next counts from the current level, so 3 leads to 4 and passes the same check and logging as
    // the grid key. After the last level it stops before that point, which is why no start event
    // is expected there, unlike for a refused key.
    const RoadCase cases[] = {
        {"normal: the next level goes through the start rule",
         P::Normal, kLine1, {1, 2, 3}, 3, "", Act::Next, 0,
         {4}, kUnchanged, Last(1, kLine1, 4), kStartLine, {}, {0, 0, 0}},
        {"normal, after the style's last level: nothing",
         P::Normal, kLine2, {1, 2}, 2, "", Act::Next, 0,
         {}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
        {"contest without its road: nothing",
         P::Activity, kLine1, {}, 1, "", Act::Next, 0,
         {}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
        {"challenge without its road: nothing",
         P::Challenge, kFourth, {}, 1, "", Act::Next, 0,
         {}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
        {"task: nothing",
         P::Task, kLine1, {}, 1, "", Act::Next, 0,
         {}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
    };
    for (const auto& c : cases) RunCase(c);
}
// clang-format on

// ---------------------------------------------------------------- a feature's road

// A road of the test's own on a feature's play type, recording into Heard() what reaches it.
class RoadDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        LevelStyleManager::RegisterMode<levelstest::FixtureLevelManager>(GameType::LineGame,
                                                                         "Test_Line_Load_Info");
        // Stored before the load, as in RunRoad. With levels 1 and 2 finished, a finish of level 3
        // is a first solve.
        engine::PlayerPrefs::SetString("Test_Line_1", Record({1, 2}));
        ASSERT_EQ(env.LoadAndWait(), 1);
        cat().gameType = GameType::LineGame;
        cat().currentLevelStyle = static_cast<LevelStyle>(kLine1);
        // The list is static, so lines from earlier tests would otherwise still be in it.
        Heard().clear();
    }
    LevelStyleManager& cat() { return env.catalogue(); }
    // The lambdas capture the name by value because the road is used after this call has returned.
    // The finish line ends with the catalogue's play type at the moment the road runs, so a test
    // can see which mode it ran in.
    static PlayRoad Recording(const std::string& name) {
        return {.finish =
                    [name](LevelStyleManager& c, const LevelSolved& s) {
                        Heard().push_back(name + " finish " + Text(s) + " on " +
                                          std::to_string(static_cast<int>(c.playType)));
                    },
                .next = [name](LevelStyleManager&) { Heard().push_back(name + " next"); },
                .titleLevel = nullptr};
    }

    levelstest::CatalogueEnv env;
    // Declared after env, so it is destroyed first and stops listening before the catalogue goes
    // away.
    SolvedListener listener;
};

TEST_F(RoadDispatch, AFinishTellsTheSolvedLevelFirstThenRunsTheRoadOfThePlayType) {
    levelstest::RoadOverride road(P::Activity, Recording("contest"));
    // Level 3 is not in the stored record, which makes the event say "first".
    env.Manager(kLine1)->currentLevel = 3;
    cat().playType = P::Activity;
    Messenger<int>::Broadcast(MessageDefines::OnFinishLevel, 9);
    const std::string solved = Solved(kLine1, 3, P::Activity, true, 9);
    // Order matters here: the event comes before the road, and both carry the same solved level,
    // with the broadcast 9 as its last value.
    EXPECT_EQ(Heard(), (Strings{solved, "contest finish " + solved + " on 2"}));
    // A feature's road saves nothing of the level flow's.
    EXPECT_EQ(engine::PlayerPrefs::GetString("Test_Line_1", ""), Record({1, 2}));
    EXPECT_EQ(SettlementController::Instance()->GetCount(), 0);

    Heard().clear();
    Messenger<>::Broadcast(MessageDefines::StartPlayNextLevel);
    // A next reaches the road without a level-solved event before it.
    EXPECT_EQ(Heard(), Strings{"contest next"});
}

TEST_F(RoadDispatch, WithoutALevelManagerTheRoadRunsWithoutALevelAndNothingIsTold) {
    levelstest::RoadOverride road(P::Task, Recording("task"));
    cat().playType = P::Task;
    cat().currentLevelStyle = LevelStyle::Fill_Level_9;  // not in the catalogue
    Messenger<int>::Broadcast(MessageDefines::OnFinishLevel, 0);
    // The single line shows that no event went out. The road still runs, with level 0 and "again"
    // standing for no level, and with the catalogue's current type 1, although the style is a fill
    // one.
    EXPECT_EQ(Heard(), Strings{"task finish Solved(1, 109, 0, 4, again, 0) on 4"});
}

TEST_F(RoadDispatch, NormalPlayWithoutALevelManagerDoesNothing) {
    // The level flow's own road needs a manager for the current style. With none, neither message
    // leaves a trace: no event, no count and no analytics line.
    cat().playType = P::Normal;
    cat().currentLevelStyle = LevelStyle::Fill_Level_9;
    Messenger<int>::Broadcast(MessageDefines::OnFinishLevel, 0);
    Messenger<>::Broadcast(MessageDefines::StartPlayNextLevel);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(SettlementController::Instance()->GetCount(), 0);
    EXPECT_TRUE(levelstest::RecordedEvents().empty());
}

TEST_F(RoadDispatch, TheCashChallengeStartIsTheChallengeRoadsNextInChallengePlayOnly) {
    levelstest::RoadOverride road(P::Challenge, Recording("challenge"));
    cat().playType = P::Normal;
    // The road is registered already, so it is the play type alone that keeps this call from
    // reaching it.
    cat().StartPlayCashChallenge();
    EXPECT_TRUE(Heard().empty());
    cat().playType = P::Challenge;
    cat().StartPlayCashChallenge();
    EXPECT_EQ(Heard(), Strings{"challenge next"});
}

TEST_F(RoadDispatch, ARoadForNormalPlayReplacesTheLevelFlowsOwnUntilReset) {
    levelstest::RoadOverride road(P::Normal, Recording("other"));
    env.Manager(kLine1)->currentLevel = 3;
    cat().playType = P::Normal;
    Messenger<int>::Broadcast(MessageDefines::OnFinishLevel, 0);
    const std::string solved = Solved(kLine1, 3, P::Normal, true);
    EXPECT_EQ(Heard(), (Strings{solved, "other finish " + solved + " on 1"}));
    // The replacement takes over completely: level 3 is not saved, since the level flow's own
    // finish did not run.
    EXPECT_EQ(engine::PlayerPrefs::GetString("Test_Line_1", ""), Record({1, 2}));

    // Reset brings the level flow's own road back. Level 3 was never saved, so the repeated finish
    // is told as a first solve again, and this time it is recorded.
    PlayRoads::Reset();
    Heard().clear();
    Messenger<int>::Broadcast(MessageDefines::OnFinishLevel, 0);
    EXPECT_EQ(Heard(), Strings{solved});
    EXPECT_EQ(engine::PlayerPrefs::GetString("Test_Line_1", ""), Record({1, 2, 3}));
    EXPECT_EQ(PlayRoads::Find(P::Activity), nullptr);
}

TEST_F(RoadDispatch, NoneTakesNoRoad) {
    // None is turned away at registration with an error in the log, so the lookup below finds
    // nothing.
    PlayRoads::Register(P::None, Recording("none"));
    EXPECT_TRUE(env.env.log.Contains(engine::LogLevel::Error, "play type None has no road"));
    EXPECT_EQ(PlayRoads::Find(P::None), nullptr);
    cat().playType = P::None;
    Messenger<int>::Broadcast(MessageDefines::OnFinishLevel, 0);
    // Style 9901 has a manager here, yet not even the level-solved event is told: play type None
    // ends a finish before that.
    EXPECT_TRUE(Heard().empty());
}

TEST_F(RoadDispatch, ARoadThatReplacesItselfWhileItRunsFinishesAsItWas) {
    // The road registers its successor and then carries on. Whatever runs a road must therefore
    // not depend on the registered entry staying the same until the call returns.
    levelstest::RoadOverride road(P::Activity, {.finish =
                                                    [](LevelStyleManager&, const LevelSolved&) {
                                                        PlayRoads::Register(P::Activity, Recording("second"));
                                                        Heard().push_back("first finish");
                                                    },
                                                .next = nullptr,
                                                .titleLevel = nullptr});
    cat().playType = P::Activity;
    Messenger<int>::Broadcast(MessageDefines::OnFinishLevel, 0);
    Messenger<int>::Broadcast(MessageDefines::OnFinishLevel, 0);
    // Two lines for each finish, the event and then the road: index 1 is the first road, and index
    // 3 is its successor, which takes over from the second finish.
    ASSERT_EQ(Heard().size(), 4u);
    EXPECT_EQ(Heard()[1], "first finish");
    // Compares just the start of the line, as the solved level that follows is not the subject
    // here.
    EXPECT_EQ(Heard()[3].rfind("second finish", 0), 0u);
}

}  // namespace
