// What RegisterRewards plugs into the layers below: the daily tasks' road into a level (Task),
// the gold wallet of the unlock pages, the play page's task mark and the hint button's count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/PlayerPrefs.h"
#include "framework/widgets/TipItemController.h"
#include "levels/catalogue/FeatureHooks.h"
#include "rewards/AchievementController.h"
#include "rewards/GoldManager.h"
#include "rewards/ItemManager.h"
#include "rewards/RegisterRewards.h"
#include "tests/levels/catalogue/PlayRoadsTestSupport.h"
#include "tests/rewards/RewardsTest.h"

namespace {

using namespace roadstest;
using P = PlayType;

// Gives RunRoad the calls recorded by the controller as text, to compare with each case's expected
// list.
std::vector<std::string> TaskCalls() {
    return Take(AchievementController::Instance()->recordedCalls);
}

// clang-format off
TEST(TaskRoad, AWonTaskLevelMarksTheTypesTaskAndATaskHasNoNextLevel) {
    RegisterRewards();
    // The style decides which task is told: kLine1 gives type 1 and kFifth type 2. The middle
    // argument stays 1 even where level 3 was finished, so it is not the level. Only the finish of
    // a task play tells the controller; start, next and normal play leave its list empty.
    const RoadCase cases[] = {
        {"task start: any level, no record, no event",
         P::Task, kLine1, {}, 0, "", Act::Start, 5,
         {5}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
        {"task: the type's task is done, nothing else",
         P::Task, kLine1, {}, 3, Last(1, kLine1, 3), Act::Finish, 0,
         {}, kUnchanged, kUnchanged, {}, {"ChangeTaskState(1, 1, true)"}, {0, 0, 0}},
        {"task on a fill style: the fill task",
         P::Task, kFifth, {}, 1, "", Act::Finish, 0,
         {}, kUnchanged, kUnchanged, {}, {"ChangeTaskState(2, 1, true)"}, {0, 0, 0}},
        {"task: no next level",
         P::Task, kLine1, {}, 1, "", Act::Next, 0,
         {}, kUnchanged, kUnchanged, {}, {}, {0, 0, 0}},
        {"normal play: the tasks are not told",
         P::Normal, kLine1, {1, 2}, 3, "", Act::Finish, 0,
         {}, Record({1, 2, 3}), kUnchanged, {"level_connectline action Style_001 level_0003"}, {}, {1, 0, 0}},
    };
    // The same function reads the calls for each case, so the cases that expect none are checked
    // as well.
    for (const auto& c : cases) RunRoad(c, &TaskCalls);
}
// clang-format on

class RewardHooks : public ::testing::Test {
protected:
    // The environment is a member, so it exists before the hooks are registered.
    RewardHooks() { RegisterRewards(); }
    rwtest::RewardsEnv env;
};

TEST_F(RewardHooks, TheUnlockPagesPayFromTheGoldWallet) {
    rwtest::SetPlayer(300);
    // One more than the wallet holds: refused, and the balance stays whole instead of being
    // emptied.
    EXPECT_FALSE(FeatureHooks::TakeOffGold(301));
    EXPECT_EQ(GoldManager::Instance()->GetGold(), 300);
    // The exact balance is enough, so the limit is inclusive.
    EXPECT_TRUE(FeatureHooks::TakeOffGold(300));
    EXPECT_EQ(GoldManager::Instance()->GetGold(), 0);
    // A price of zero is refused too, although an empty wallet could cover it.
    EXPECT_FALSE(FeatureHooks::TakeOffGold(0));
}

// Only state 1 sets the mark. State 0 is not finished and state 2 is already claimed; one task in
// state 1 is enough, even behind a claimed one.
TEST_F(RewardHooks, ThePlayPagesTaskMarkIsAFinishedTaskNotYetClaimed) {
    const std::pair<const char*, bool> cases[] = {
        {"1-101-1-0,2-201-1-0", false},
        {"1-101-1-2,2-201-1-0", false},
        {"1-101-1-2,2-201-1-1", true},
        {"not a list", false},
    };
    for (auto [stored, mark] : cases) {
        // Only the stored text changes between cases, so the hook has to read it afresh on each
        // call. Text that is no list simply gives no mark.
        engine::PlayerPrefs::SetString(AchievementController::TASK_DATA, stored);
        EXPECT_EQ(FeatureHooks::NeedShowTaskMark(), mark) << stored;
    }
}

}  // namespace
