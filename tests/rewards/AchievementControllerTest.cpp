// The daily task list: its draw from the catalogue, the stored text, state changes, unreadable
// lists and the day change.
#include "rewards/AchievementController.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/events/Messenger.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "tests/framework/FrameworkTest.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;

// Drives the daily task list from a small catalogue of stub styles and checks what ends up in
// PlayerPrefs, the log and the icon broadcasts. The fixture fills the catalogue and stores or
// reads the list as text, while AchievementController draws, parses and changes it. A task is
// written as mode-style-level-state, and commas separate tasks. Day changes arrive through the
// Messenger bus or a direct call, and a loading query can hold back the bus one.
class StyleStub : public BaseLevelIndexManager {
public:
    void Init() override {}
    void SaveFinishedData(int, int) override {}
};

class DailyTaskTest : public ::testing::Test {
protected:
    DailyTaskTest() {
        // Listeners left by an earlier test would otherwise hear this one's broadcasts. The
        // clearing has to come before the icon listener is added, or it would remove that too.
        fwtest::ClearBus();
        Messenger<bool>::AddListener(MessageDefines::ShowAchieveNewIcon,
                                     Messenger<bool>::Callback::Bind([this](bool b) { icons.push_back(b); }));
    }
    // The query is static and may hold a lambda that refers to a test's local variable, so it must
    // not outlast the test.
    ~DailyTaskTest() override { AchievementController::SetLoadingOverQuery(nullptr); }

    // Each type with styles numbered type*100 + 1, +2...
    void Catalogue(const std::vector<std::pair<GameType, int>>& typesAndStyles) {
        auto* cat = LevelStyleManager::Instance();
        cat->gameTypeLevelStyleDict.clear();
        auto* holder = engine::GameObject::Create("Styles");
        for (auto [type, count] : typesAndStyles) {
            // Indexing creates the entry even when the count is 0, which gives a mode that is
            // listed but has no styles.
            auto& list = cat->gameTypeLevelStyleDict[type];
            for (int i = 1; i <= count; ++i) {
                auto* m = holder->AddComponent<StyleStub>();
                // Mode 3 with i = 2 gives style 302, so a test can get the mode back by dividing
                // by 100.
                m->style = static_cast<LevelStyle>(static_cast<int>(type) * 100 + i);
                list.push_back(m);
            }
        }
    }
    void AllNineTypes() {
        std::vector<std::pair<GameType, int>> all;
        // The counts vary from one to three: mode 3 gets one style, mode 4 two and mode 5 three.
        for (int t = 1; t <= 9; ++t) all.emplace_back(static_cast<GameType>(t), 1 + t % 3);
        Catalogue(all);
    }
    // The fallback text tells a missing key from a stored empty string.
    static std::string Stored() { return PlayerPrefs::GetString(AchievementController::TASK_DATA, "<none>"); }
    static void Store(const std::string& text) {
        PlayerPrefs::SetString(AchievementController::TASK_DATA, text);
    }
    AchievementController& tasks() { return *AchievementController::Instance(); }

    // Cleared once the engine is gone, so the managers leave the bus as they came.
    struct BusGuard {
        ~BusGuard() { fwtest::ClearBus(); }
    } bus;
    // Must stay declared after bus: members are destroyed in reverse order, so the engine goes
    // first and the guard clears the bus last.
    fwtest::EngineFixture env;
    testsupport::LogCapture log;
    std::vector<bool> icons;
};

TEST_F(DailyTaskTest, ADrawGivesFiveTasksOfDistinctModesAtLevelOneOfTheirOwnStyles) {
    AllNineTypes();
    std::set<std::string> lists;
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        engine::Random::Shared().InitState(seed);
        tasks().refreshTaskData();
        const std::string first = Stored();
        // Resetting the shared generator to the same seed makes the second draw repeat the first,
        // which shows that the draw depends on no other changing state.
        engine::Random::Shared().InitState(seed);
        tasks().refreshTaskData();
        EXPECT_EQ(Stored(), first) << "the same seed draws the same list";
        lists.insert(first);

        auto parsed = AchievementController::Parse(first);
        ASSERT_TRUE(parsed);
        ASSERT_EQ(parsed->size(), 5u) << first;
        std::set<int> types;
        for (const TaskModel& t : *parsed) {
            types.insert(t.GameType);
            EXPECT_EQ(t.StyleType / 100, t.GameType) << first;
            EXPECT_GE(t.StyleType % 100, 1);
            // The upper bound repeats the style count from AllNineTypes, so the two must change
            // together.
            EXPECT_LE(t.StyleType % 100, 1 + t.GameType % 3);
            EXPECT_EQ(t.LevelNum, 1);
            EXPECT_EQ(t.State, 0);
        }
        EXPECT_EQ(types.size(), 5u) << first;
    }
    // Only some difference among the four seeds is required, so the test isn't tied to particular
    // lists.
    EXPECT_GT(lists.size(), 1u) << "the draw follows the generator";
}

TEST_F(DailyTaskTest, WithFewerThanFiveModesThatManyTasksAreDrawnWithALine) {
    // FillGame is in the catalogue without styles, so it can't supply a task and three of the four
    // modes count.
    Catalogue(
        {{GameType::LineGame, 2}, {GameType::FillGame, 0}, {GameType::Jigsaw, 1}, {GameType::RollBall, 1}});
    tasks().refreshTaskData();
    auto parsed = AchievementController::Parse(Stored());
    ASSERT_TRUE(parsed) << Stored();
    std::set<int> types;
    for (const TaskModel& t : *parsed) types.insert(t.GameType);
    EXPECT_EQ(types, (std::set<int>{1, 7, 9}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "only 3 modes have level styles"));
}

// An empty catalogue must not wipe the list: keeping the old tasks is the fallback when nothing
// can be drawn.
TEST_F(DailyTaskTest, WithNoModeAtAllTheStoredListIsKept) {
    Catalogue({});
    Store("1-1-1-1");
    tasks().refreshTaskData();
    EXPECT_EQ(Stored(), "1-1-1-1");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no mode has level styles"));
}

TEST_F(DailyTaskTest, StateChangesRewriteTheFirstTaskOfTheModeAndTellTheNewMark) {
    Store("4-301-1-0,1-2-1-0,8-801-1-2");
    // Mode 1 is the second entry, and only its last field changes; the neighbours and the order
    // stay as they were.
    tasks().ChangeTaskState(GameType::LineGame, 1, true);
    EXPECT_EQ(Stored(), "4-301-1-0,1-2-1-1,8-801-1-2");
    EXPECT_TRUE(tasks().NeedShowNewIcon());
    EXPECT_EQ(tasks().getFinishAllCount(true), 1);
    // With states 0, 1 and 2 stored, false counts both the 1 and the 2. Moving the task from 1 to
    // 2 below therefore leaves this count at 2, while the new mark goes out.
    EXPECT_EQ(tasks().getFinishAllCount(false), 2);

    tasks().ChangeTaskState(GameType::LineGame, 2, false);
    EXPECT_EQ(Stored(), "4-301-1-0,1-2-1-2,8-801-1-2");
    EXPECT_FALSE(tasks().NeedShowNewIcon());
    EXPECT_EQ(tasks().getFinishAllCount(false), 2);

    // A mode that is not in today's list changes nothing but still tells the mark.
    tasks().ChangeTaskState(GameType::RollBall, 1, true);
    EXPECT_EQ(Stored(), "4-301-1-0,1-2-1-2,8-801-1-2");
    EXPECT_EQ(icons, (std::vector<bool>{true, false, false}));
}

// With no list there is nothing to rewrite, so no key is created and, unlike for a mode absent
// from a list, no mark is broadcast.
TEST_F(DailyTaskTest, WithoutAStoredListAStateChangeDoesNothing) {
    tasks().ChangeTaskState(GameType::LineGame, 1, true);
    EXPECT_FALSE(PlayerPrefs::HasKey(AchievementController::TASK_DATA));
    EXPECT_TRUE(icons.empty());
    EXPECT_EQ(tasks().getFinishAllCount(false), 0);
}

TEST_F(DailyTaskTest, AnUnreadableListCountsAsNoListAndIsDrawnAgain) {
    AllNineTypes();
    // One bad entry spoils the whole text: too few fields, a letter, an empty entry after a comma,
    // or a number too large for a 32-bit int.
    for (const char* text :
         {"", "x", "1-2-3", "1-2-3-a", "1-2-1-0,", "1-2-1-0,,4-301-1-0", "1-2-1-99999999999"}) {
        SCOPED_TRACE(text);
        Store(text);
        log.Clear();
        tasks().ChangeTaskState(GameType::LineGame, 1, true);
        // A state change leaves the unreadable text in place; it is InitAchieveDataFromLocal that
        // replaces it with a fresh draw.
        EXPECT_EQ(Stored(), text);
        EXPECT_EQ(tasks().getFinishAllCount(false), 0);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "is no task list"));

        tasks().InitAchieveDataFromLocal();
        auto parsed = AchievementController::Parse(Stored());
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->size(), 5u);
    }
    EXPECT_TRUE(icons.empty());
}

// A damaged list keeps only the tasks a day can hold, with one line for the rest.
TEST_F(DailyTaskTest, TasksOutOfRangeOrPastTheDaysCountAreDropped) {
    AllNineTypes();
    // Modes 99 and 0 and state 7 are out of range, which leaves the first and last tasks. Styles
    // are not matched with the catalogue: 201 is kept for mode 3 although only 301 is listed
    // there.
    Store("1-1-1-0,99-1-1-0,2-101-1-7,0-1-1-0,3-201-2-2");
    log.Clear();
    auto read = AchievementController::ReadTasks();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (std::vector<TaskModel>{{1, 1, 1, 0}, {3, 201, 2, 2}}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "holds 5 tasks, 3 of them out of range"));

    std::string many;
    // The comma is left out before the first task, since an empty entry would make the whole list
    // unreadable. Each task is in range, so the 995 dropped ones are those past the fifth, and
    // repeats of one mode are kept.
    for (int i = 0; i < 1000; ++i) many += std::string(i ? "," : "") + "4-301-1-0";
    Store(many);
    read = AchievementController::ReadTasks();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), 5u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "holds 1000 tasks, 995 of them"));
}

TEST_F(DailyTaskTest, ANewListIsDrawnOnlyWhenNoneIsStoredOrANewDayIsSaid) {
    AllNineTypes();
    Store("1-1-1-1");
    tasks().InitAchieveDataFromLocal();
    EXPECT_EQ(Stored(), "1-1-1-1");
    // The text argument has no effect here: the flag and the presence of a stored list decide
    // whether to draw.
    tasks().InitAchieveDataFromStr("ignored", false);
    EXPECT_EQ(Stored(), "1-1-1-1");
    // A new day discards a finished, unclaimed task without paying it.
    tasks().InitAchieveDataFromStr("ignored", true);
    EXPECT_NE(Stored(), "1-1-1-1");
    EXPECT_EQ(AchievementController::Parse(Stored())->size(), 5u);

    PlayerPrefs::DeleteKey(AchievementController::TASK_DATA);
    tasks().InitAchieveDataFromStr("ignored", false);
    EXPECT_EQ(AchievementController::Parse(Stored())->size(), 5u);
}

TEST_F(DailyTaskTest, TheDayChangeDrawsAgainAndWaitsForTheEndOfLoading) {
    AllNineTypes();
    bool loadingOver = false;
    AchievementController::SetLoadingOverQuery([&] { return loadingOver; });
    Store("1-1-1-1");
    tasks().InitAchieveDataFromLocal();
    tasks().InitAchieveDataFromLocal();  // the task window asks again: still one listener
    EXPECT_EQ(MessengerInternal::GetInvocationList<void()>(MessageDefines::OnNextDay)->size(), 1u);

    // Loading isn't over, so the day change only leaves a listener for OnLoadingFinish and the
    // stored list stays until that message comes.
    Messenger<>::Broadcast(MessageDefines::OnNextDay);
    EXPECT_EQ(Stored(), "1-1-1-1");
    loadingOver = true;
    Messenger<>::Broadcast(MessageDefines::OnLoadingFinish);
    const std::string drawn = Stored();
    EXPECT_EQ(AchievementController::Parse(drawn)->size(), 5u);
    // Held back once only: a later end of loading draws nothing.
    Store("1-1-1-1");
    EXPECT_FALSE(Messenger<>::CheckListener(MessageDefines::OnLoadingFinish));

    // Loading is over by now, so this day change draws at once without waiting for another
    // message.
    Messenger<>::Broadcast(MessageDefines::OnNextDay);
    EXPECT_EQ(AchievementController::Parse(Stored())->size(), 5u);
}

// Yesterday's finished task is gone with a new day's list: the marks hear that nothing waits now,
// whether the day change or the server's next-day login brought it.
TEST_F(DailyTaskTest, ANewDaysListTellsTheMarksThatTheDiscardedTaskNoLongerWaits) {
    AllNineTypes();
    // This call makes the controller listen for OnNextDay; without it the first arrival below
    // would change nothing.
    tasks().InitAchieveDataFromLocal();
    const std::function<void()> newDay[] = {[] { Messenger<>::Broadcast(MessageDefines::OnNextDay); },
                                            [this] { tasks().InitAchieveDataFromStr("", true); }};
    for (const auto& arrive : newDay) {
        Store("1-1-1-1");
        ASSERT_TRUE(tasks().NeedShowNewIcon());
        // Cleared after the setup, so the check sees exactly one broadcast from the arrival
        // itself, with false because freshly drawn tasks start in state 0.
        icons.clear();
        arrive();
        EXPECT_EQ(icons, std::vector<bool>{false});
    }
}

}  // namespace
