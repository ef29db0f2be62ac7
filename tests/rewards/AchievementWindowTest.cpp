// The daily task window from its shipped layout, opened from the home window's tasks button:
// rows in the stored order, go, claim, claim all, the red dots and the popup's confirm steps.
#include "rewards/AchievementWindow.h"

#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "levels/LevelsComponents.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/home/StartWindow.h"
#include "levels/unlock/UnlockGameTypeController.h"
#include "rewards/ItemManager.h"
#include "rewards/RewardWindow.h"
#include "tests/rewards/RewardsTest.h"

namespace {

using T = UIWindowType;

// A style that records the level it was asked to start.
class RecordingStyle : public BaseLevelIndexManager {
public:
    void Init() override {}
    void SaveFinishedData(int, int) override {}
    // The base start still runs, so the window's go button drives the real code; the index is
    // noted only once that call returns.
    void StartPlayLevel(int index) override {
        BaseLevelIndexManager::StartPlayLevel(index);
        started.push_back(index);
    }
    std::vector<int> started;
};

// The environment r is a member, so it is up before the constructor body registers components,
// listens for the icon message and fills the catalogue. Tests then store a task list and open the
// window through OpenFromHome.
class AchievementWindowTest : public ::testing::Test {
protected:
    AchievementWindowTest() {
        RegisterLevelsComponents();
        // Bound before a window opens, so marks also holds what is broadcast during opening.
        Messenger<bool>::AddListener(MessageDefines::ShowAchieveNewIcon,
                                     Messenger<bool>::Callback::Bind([this](bool b) { marks.push_back(b); }));
        // Every type with one style, numbered type * 100 + 1.
        auto* catalogue = LevelStyleManager::Instance();
        // The styles are components of this object, so the raw pointers kept in the catalogue and
        // in the styles map last only as long as it does.
        auto* holder = engine::GameObject::Create("Styles");
        for (int t = 1; t <= 9; ++t) {
            auto* m = holder->AddComponent<RecordingStyle>();
            m->style = static_cast<LevelStyle>(t * 100 + 1);
            // Each style goes into both lookups, by game type and by style number, so type 3 finds
            // style 301 and style 301 finds the same component.
            catalogue->gameTypeLevelStyleDict[static_cast<GameType>(t)].push_back(m);
            catalogue->levelIndexManagerDict[m->style] = m;
            styles[t] = m;
        }
    }
    // Looks the controller up instead of calling Instance(), so one that was never made is not
    // made here. The body runs before the members are destroyed, while the environment still
    // stands.
    ~AchievementWindowTest() override {
        if (auto* u = engine::GameObject::FindObjectOfType<UnlockGameTypeController>())
            engine::GameObject::DestroyImmediate(u->gameObject());
    }

    // The text is a comma-separated list of type-style-level-state. "1-101-1-1" is type 1, style
    // 101, level 1, state 1. State 0 shows Go, 1 shows Claim and 2 is claimed. The style numbers
    // must match those the constructor registers.
    static void Store(const std::string& text) {
        engine::PlayerPrefs::SetString(AchievementController::TASK_DATA, text);
    }
    static std::string Stored() {
        return engine::PlayerPrefs::GetString(AchievementController::TASK_DATA, "<none>");
    }
    std::string P(T type, const std::string& child = "") { return r.P(type, child); }
    // Row(1, "Button") leads to "Panel/Rows/1/Button"; without a child the path is that of the row
    // itself.
    std::string Row(int type, const std::string& child = "") {
        return P(T::Achievement_Page,
                 "Panel/Rows/" + std::to_string(type) + (child.empty() ? "" : "/" + child));
    }
    // The shown rows' game types, top to bottom.
    std::vector<int> ShownRows() {
        // The rows are named by their game type and are read in child order, which is what makes
        // this a test of order. A row with a name that is not a number would make stoi throw.
        std::vector<int> shown;
        auto* rows = r.driver().Require(P(T::Achievement_Page, "Panel/Rows"));
        for (auto* row : rows->Children())
            if (row->activeSelf()) shown.push_back(std::stoi(row->name()));
        return shown;
    }
    // This has to return void, because the ASSERT macros return without a value. They leave only
    // this helper, not the test that called it. The list must be stored before the call, since
    // opening shows it.
    void OpenFromHome() {
        ASSERT_NE(r.ui().ShowWindow<StartWindow>(T::Home_Page), nullptr);
        r.driver().Frame();  // the dock lays out its buttons
        ASSERT_TRUE(r.driver().Tap(P(T::Home_Page, "Dock/AchieveButton")));
        ASSERT_TRUE(r.ui().GetWindowIsOpen(T::Achievement_Page));
    }

    rwtest::RewardsEnv r;
    std::map<int, RecordingStyle*> styles;
    std::vector<bool> marks;
};

TEST_F(AchievementWindowTest, RowsFollowTheStoredOrderAndShowEachState) {
    Store("4-401-1-0,1-101-1-1,8-801-1-2,3-301-1-0,9-901-1-0");
    OpenFromHome();
    // The list is deliberately out of numeric order, so rows left in type order would fail here.
    EXPECT_EQ(ShownRows(), (std::vector<int>{4, 1, 8, 3, 9}));
    EXPECT_EQ(r.driver().TextOf(Row(4, "Button/Panel/Text")), "Go");
    EXPECT_EQ(r.driver().TextOf(Row(1, "Button/Panel/Text")), "Claim");
    // State 2 swaps the button for the gray image, so both sides of the swap are checked.
    EXPECT_FALSE(r.driver().IsActive(Row(8, "Button")));
    EXPECT_TRUE(r.driver().IsActive(Row(8, "gray_Image")));
    EXPECT_NE(r.driver().TextOf(Row(4, "Desc")).find("Level 1"), std::string::npos);
    EXPECT_FALSE(r.driver().IsActive(Row(2)));  // no task for this type today
}

TEST_F(AchievementWindowTest, WithNoListOpeningTheWindowDrawsOne) {
    // Removes the key itself, so the window meets no list at all, not an empty one.
    engine::PlayerPrefs::DeleteKey(AchievementController::TASK_DATA);
    OpenFromHome();
    EXPECT_EQ(ShownRows().size(), 5u);
    // The drawn tasks can be read back through ReadTasks, so they exist beyond the rows on screen.
    EXPECT_EQ(AchievementController::ReadTasks()->size(), 5u);
}

TEST_F(AchievementWindowTest, GoClosesTheWindowAndPlaysTheTaskLevelOnTheTaskRoad) {
    Store("4-401-1-0,1-101-1-1,8-801-1-2,3-301-1-0,9-901-1-0");
    OpenFromHome();
    // Row 3 comes from "3-301-1-0": its state 0 makes the tap a go, its style is 301 and its level
    // is 1, which are the values checked below.
    ASSERT_TRUE(r.driver().Tap(Row(3, "Button")));
    EXPECT_FALSE(r.ui().GetWindowIsOpen(T::Achievement_Page));
    EXPECT_EQ(LevelStyleManager::Instance()->playType, PlayType::Task);
    // Comparing the whole vector also proves that the level was started once, not twice.
    EXPECT_EQ(styles[3]->started, std::vector<int>{1});
    EXPECT_EQ(LevelStyleManager::Instance()->currentLevelStyle, static_cast<LevelStyle>(301));
}

TEST_F(AchievementWindowTest, ClaimPaysOneHintMarksTheRowAndClearsTheDots) {
    Store("4-401-1-0,1-101-1-1,8-801-1-2,3-301-1-0,9-901-1-0");
    OpenFromHome();
    // The dot is on because type 1 is the one task in state 1.
    EXPECT_TRUE(r.driver().IsActive(P(T::Home_Page, "Dock/AchieveButton/RedDot")));
    // Taken before the claim, so the test depends on the gain and not on what the wallet starts
    // with.
    const int items = ItemManager::Instance()->GetItemCount();
    ASSERT_TRUE(r.driver().Tap(Row(1, "Button")));
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), items + 1);
    EXPECT_TRUE(r.ui().GetWindowIsOpen(T::Reward_Page));
    // Only the last field of the second entry moves, from 1 to 2; the order and the other entries
    // stay as they were.
    EXPECT_EQ(Stored(), "4-401-1-0,1-101-1-2,8-801-1-2,3-301-1-0,9-901-1-0");
    EXPECT_TRUE(r.driver().IsActive(Row(1, "gray_Image")));
    // After the claim the states are 0, 2, 2, 0 and 0, so nothing is left to claim and the dot
    // goes out.
    EXPECT_FALSE(r.driver().IsActive(P(T::Home_Page, "Dock/AchieveButton/RedDot")));
    // Calling back() on an empty vector is undefined, so this has to stop the test first.
    ASSERT_FALSE(marks.empty());
    EXPECT_FALSE(marks.back());
}

TEST_F(AchievementWindowTest, ClaimAllPaysEveryFinishedTaskInOnePopup) {
    // Types 4, 1 and 3 are finished, type 8 is already claimed and type 9 is not done. Three items
    // are therefore due, and only those three entries may change.
    Store("4-401-1-1,1-101-1-1,8-801-1-2,3-301-1-1,9-901-1-0");
    OpenFromHome();
    const int items = ItemManager::Instance()->GetItemCount();
    ASSERT_TRUE(r.driver().Tap(P(T::Achievement_Page, "Panel/GetAllButton")));
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), items + 3);
    EXPECT_EQ(r.driver().TextOf(P(T::Reward_Page, "Panel/Item/Text")), "x3");
    EXPECT_EQ(Stored(), "4-401-1-2,1-101-1-2,8-801-1-2,3-301-1-2,9-901-1-0");
    for (int type : {4, 1, 3}) EXPECT_TRUE(r.driver().IsActive(Row(type, "gray_Image"))) << type;

    // Nothing left to claim: nothing happens.
    ASSERT_TRUE(r.driver().Tap(P(T::Reward_Page, "Panel/ConfirmSingleButton")));
    // The button still takes the tap. The popup was confirmed first, so a reward window open after
    // this tap could only be a new one.
    ASSERT_TRUE(r.driver().Tap(P(T::Achievement_Page, "Panel/GetAllButton")));
    EXPECT_FALSE(r.ui().GetWindowIsOpen(T::Reward_Page));
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), items + 3);
}

TEST_F(AchievementWindowTest, AWonTaskAndADayChangeRebuildTheOpenWindow) {
    Store("4-401-1-0,1-101-1-0,8-801-1-0,3-301-1-0,9-901-1-0");
    OpenFromHome();
    // EscapeGame is type 8 here. The call goes to the controller, not the window, so the new label
    // shows that the open window follows the change by itself.
    AchievementController::Instance()->ChangeTaskState(GameType::EscapeGame, 1, true);
    EXPECT_EQ(r.driver().TextOf(Row(8, "Button/Panel/Text")), "Claim");

    Messenger<>::Broadcast<MessageDefines::OnNextDay>();
    const auto tasks = AchievementController::ReadTasks();
    // The list is an optional, and the loops below dereference it.
    ASSERT_TRUE(tasks);
    std::vector<int> types;
    for (const auto& t : *tasks) types.push_back(t.GameType);
    // The new day's types are not fixed, so the rows are compared with the list as read back and
    // not with literal numbers.
    EXPECT_EQ(ShownRows(), types);
    // The task finished a moment ago must not carry over: each new task starts at state 0.
    for (const auto& t : *tasks) EXPECT_EQ(t.State, 0);
}

TEST_F(AchievementWindowTest, TheRewardPopupsTaskStepRebuildsTheWindowOnConfirm) {
    Store("4-401-1-0,1-101-1-1,8-801-1-0,3-301-1-0,9-901-1-0");
    OpenFromHome();
    auto* popup = r.ui().ShowWindow<RewardWindow>(T::Reward_Page);
    // The popup is handed this step by name before the item to show, and runs it on confirm.
    popup->HandleShow("AchievementPageOnReward");
    popup->HandleShow("hit_1");
    // Changed behind the window's back; the confirm step shows it.
    Store("4-401-1-0,1-101-1-2,8-801-1-0,3-301-1-0,9-901-1-0");
    // Writing the stored text tells no one, so row 1 keeps its old look until the popup's step
    // runs.
    EXPECT_FALSE(r.driver().IsActive(Row(1, "gray_Image")));
    // With no video ready the popup offers no double: its single confirm takes it.
    ASSERT_FALSE(r.driver().IsActive(P(T::Reward_Page, "Panel/DoublePanel")));
    ASSERT_TRUE(r.driver().Tap(P(T::Reward_Page, "Panel/ConfirmSingleButton")));
    EXPECT_TRUE(r.driver().IsActive(Row(1, "gray_Image")));
}

}  // namespace
