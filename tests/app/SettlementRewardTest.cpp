// The settlement window with the rewards' own popup, as the game builds it: the hint item the
// chest of a first award solve pays and the double it offers, and the share reward's item. The
// level flow's side of it (which keys the popup gets, when) is tests/levels/play.
#include <gtest/gtest.h>

#include <string>

#include "backend/device/QuonDeviceCommonInfoFetcher.h"
#include "backend/sync/ServerGameData.h"
#include "rewards/ItemManager.h"
#include "rewards/RegisterRewards.h"
#include "rewards/RewardWindow.h"
#include "tests/levels/play/PlayTestSupport.h"

namespace {

using T = UIWindowType;
using playtest::PlayEnv;
using playtest::Popup;

struct AwardCase {
    const char* name;
    int interval;
    int level;  // of the sixty-level style
    bool chest;
    bool withAD;  // the reward popup's key is the "WithAD" one
};

// Each case in a game of its own.
TEST(SettlementReward, AFirstAwardSolvePaysOneHintThroughTheRewardPopupAndOffersItsDouble) {
    RegisterRewards();
    const AwardCase cases[] = {
        {"plain level", 20, 7, false, false},
        {"first solve of 20", 20, 20, true, false},
        {"first solve of the last", 20, 60, true, true},
        {"interval -20: a remainder test", -20, 40, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayEnv e{Popup::Rewards};
        auto* server = tarvolen::ServerGameData::Instance();
        Game_Data d = server->data();
        d.AwardLevelInterval = c.interval;
        server->SetData(d);
        for (int l = 1; l < c.level; ++l) e.Manager(playtest::kSixty)->SaveFinishedData(l, 0);
        const int itemsBefore = ItemManager::Instance()->GetItemCount();

        e.StartFromGrid(playtest::kSixty, c.level);
        ASSERT_TRUE(e.env.ui.Tap(e.Page("Board/Plus")));
        ASSERT_TRUE(e.Open(T::Settlement_Page));
        e.env.ui.Seconds(1.65);  // the chest's 1.6 s are over
        if (!c.chest) {
            e.env.ui.Seconds(1.0);
            EXPECT_FALSE(e.Open(T::Reward_Page));
            EXPECT_EQ(ItemManager::Instance()->GetItemCount(), itemsBefore);
            continue;
        }
        ASSERT_TRUE(e.Open(T::Reward_Page));
        EXPECT_EQ(ItemManager::Instance()->GetItemCount(), itemsBefore + 1) << "hit_1";
        auto* reward = dynamic_cast<RewardWindow*>(e.env.manager->FindWindow(T::Reward_Page));
        ASSERT_NE(reward, nullptr);
        // The "WithAD" key offers the double by video, as a mission reward.
        EXPECT_EQ(reward->LogState, c.withAD ? RewardWindow::DOUBLE_MISSION : RewardWindow::DOUBLE_REWARD);
        // The fallback does not pay a second time.
        e.env.ui.Seconds(1.0);
        EXPECT_EQ(ItemManager::Instance()->GetItemCount(), itemsBefore + 1);
    }
}

TEST(SettlementReward, ASuccessfulSharePaysOneHintOnceADay) {
    RegisterRewards();
    PlayEnv env{Popup::Rewards};
    tarvolen::ServerGameData::Instance()->upd.todayShareGetCoins = 1;
    env.StartFromGrid(playtest::kTwo, 1);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(env.env.ui.Tap(env.Page("Board/Plus")));
    ASSERT_TRUE(env.Open(T::Settlement_Page));
    const int items = ItemManager::Instance()->GetItemCount();
    const auto& success = tarvolen::QuonDeviceCommonInfoFetcher::ShareSuccessHandler();
    ASSERT_TRUE(success);
    success();
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), items + 1);
    EXPECT_TRUE(env.Open(T::Reward_Page));
    success();  // a second share the same day
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), items + 1);
}

}  // namespace
