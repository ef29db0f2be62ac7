// The daily offer shared by the wheel and the gift: its day record, the wait it draws, and the
// free gift's cycle under a hand-set clock (offered, withdrawn, the day's limit, the next day).
#include "rewards/OfferCycle.h"

#include <gtest/gtest.h>

#include "backend/sync/ServerGameData.h"
#include "engine/storage/PlayerPrefs.h"
#include "levels/LevelsComponents.h"
#include "levels/home/StartWindow.h"
#include "levels/unlock/UnlockGameTypeController.h"
#include "rewards/ItemManager.h"
#include "rewards/gift/GiftManager.h"
#include "rewards/gift/RegisterGift.h"
#include "tests/rewards/RewardsTest.h"

namespace {

using rewards::DayRecord;

// The day in a record is the first day on which it starts again, not the day it was written. Text
// that can't be read gives {0, 0}, including a day too large for an int and a missing count.
TEST(DayRecord, ReadsItsJsonAndStartsAgainOnANewDay) {
    EXPECT_EQ(DayRecord::Parse(R"({"day":20441,"count":2})"), (DayRecord{20441, 2}));
    EXPECT_EQ(DayRecord::Parse(DayRecord{7, 3}.ToJson()), (DayRecord{7, 3}));
    struct Case {
        const char* text;
    };
    for (const char* bad :
         {"", "{", "[]", R"({"day":"x","count":1})", R"({"day":1})", R"({"day":1e99,"count":1})"})
        EXPECT_EQ(DayRecord::Parse(bad), (DayRecord{0, 0})) << bad;

    DayRecord r{20441, 5};
    // On day 20440 a record with day 20441 is still good. On 20441 it resets and moves its day on
    // to 20442, so it resets once a day.
    EXPECT_FALSE(r.ResetIfNewDay(20440));  // before the reset day: kept
    EXPECT_EQ(r, (DayRecord{20441, 5}));
    EXPECT_TRUE(r.ResetIfNewDay(20441));
    EXPECT_EQ(r, (DayRecord{20442, 0}));
    DayRecord late{3, 9};
    // The new day is counted from today, 20500 + 1, not from the old record.
    EXPECT_TRUE(late.ResetIfNewDay(20500));  // any later day
    EXPECT_EQ(late, (DayRecord{20501, 0}));
}

TEST(OfferWait, DrawsFromTheLowerBoundUpToTheUpperLessOne) {
    std::vector<std::pair<int, int>> asked;
    // Stands in for the random draw: it notes the bounds it was given and returns the lower one,
    // so the result is fixed.
    auto draw = [&](int lo, int hi) {
        asked.emplace_back(lo, hi);
        return lo;
    };
    EXPECT_EQ(rewards::OfferWaitSeconds(15, 30, draw), 15);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{15, 30}}));
    // Bounds that leave nothing to draw from use the lower one.
    EXPECT_EQ(rewards::OfferWaitSeconds(30, 30, draw), 30);
    // With the bounds reversed the range is empty as well.
    EXPECT_EQ(rewards::OfferWaitSeconds(40, 10, draw), 40);
    // Still one entry, so the two empty ranges never reached the draw.
    EXPECT_EQ(asked.size(), 1u);
}

// Fixes the offer's settings and the clock before a test first calls GiftManager::Instance(), so
// the manager starts with them.
class GiftCycleTest : public ::testing::Test {
protected:
    GiftCycleTest() {
        Messenger<bool>::AddListener(MessageDefines::ShowGiftButton,
                                     Messenger<bool>::Callback::Bind([this](bool b) { heard.push_back(b); }));
        // Changes a copy and sets it back whole, so the settings not named here keep their values.
        Game_Data d = tarvolen::ServerGameData::Instance()->data();
        // The upper bound is not drawn, so 10 to 11 leaves a wait of exactly 10 seconds.
        d.Gift_Rate_Down = 10;
        d.Gift_Rate_Up = 11;
        d.gift_Show_Time = 5;
        d.Gift_Limit = 99;
        tarvolen::ServerGameData::Instance()->SetData(d);
        // One hour into the day, well away from midnight. The LL makes the product 64-bit; it
        // would overflow an int.
        r.driver().clock().SetUtcMillis(kDay * 86'400'000LL + 3'600'000);
    }
    // Destroys the managers while the environment is still alive, so the next test starts with new
    // ones. Looking them up doesn't create them.
    ~GiftCycleTest() override {
        if (auto* g = engine::GameObject::FindObjectOfType<GiftManager>())
            engine::GameObject::DestroyImmediate(g->gameObject());
        if (auto* u = engine::GameObject::FindObjectOfType<UnlockGameTypeController>())
            engine::GameObject::DestroyImmediate(u->gameObject());
    }
    static constexpr int kDay = 20441;

    rwtest::RewardsEnv r;
    std::vector<bool> heard;
};

TEST_F(GiftCycleTest, OffersAfterTheWaitForItsTimeThenStartsAgain) {
    auto* gifts = GiftManager::Instance();
    r.driver().Frame();  // its start
    // The start itself announces that there is no gift, before a wait has passed.
    EXPECT_EQ(heard, std::vector<bool>{false});
    // The offer is due at 10 seconds: hidden at 9.5, shown at 10.5, gone by 15.5. The next wait
    // runs from its end at 15 to 25, so it is shown again at 26.
    r.driver().Seconds(9.5);
    EXPECT_FALSE(gifts->GetGiftButtonIsShow());
    r.driver().Seconds(1);
    EXPECT_TRUE(gifts->GetGiftButtonIsShow());
    r.driver().Seconds(5);
    EXPECT_FALSE(gifts->GetGiftButtonIsShow());
    r.driver().Seconds(10.5);
    EXPECT_TRUE(gifts->GetGiftButtonIsShow());
    // One message for each change, with no repeats in between.
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false, true}));
}

TEST_F(GiftCycleTest, TheDaysLimitEndsTheOffersUntilTheNextDay) {
    // Day kDay + 1 means the record still holds today, and 99 is the limit set above, so today's
    // gifts are used up. It must be stored before the manager is made.
    engine::PlayerPrefs::SetString(GiftManager::GIFT_MODEL, DayRecord{kDay + 1, 99}.ToJson());
    auto* gifts = GiftManager::Instance();
    r.driver().Frame();
    // Six times the wait, so an offer that was merely late would have shown.
    r.driver().Seconds(60);
    EXPECT_FALSE(gifts->GetGiftButtonIsShow());
    EXPECT_EQ(heard, std::vector<bool>{false});

    r.driver().clock().SetUtcMillis((kDay + 1) * 86'400'000LL + 60'000);
    // The question itself starts the new day's record, which the next two checks find both in
    // memory and in storage.
    EXPECT_TRUE(gifts->CheckCanGetGift());
    EXPECT_EQ(gifts->giftModel(), (DayRecord{kDay + 2, 0}));
    EXPECT_EQ(DayRecord::Parse(engine::PlayerPrefs::GetString(GiftManager::GIFT_MODEL, "")),
              (DayRecord{kDay + 2, 0}));
    // The limit ended the cycle, so it has to be started again; the usual 10 seconds then apply.
    gifts->StartGetGift();
    r.driver().Seconds(10.5);
    EXPECT_TRUE(gifts->GetGiftButtonIsShow());
}

TEST_F(GiftCycleTest, TheHomeButtonsGiftPaysOneHintAfterAWatchedVideoAndClosesFirst) {
    RegisterLevelsComponents();
    // Both registrations come before the home window is shown, as its gift button and the gift
    // page are used from there.
    RegisterGift();
    ASSERT_NE(r.ui().ShowWindow<StartWindow>(UIWindowType::Home_Page), nullptr);
    r.driver().Frame();
    ASSERT_TRUE(r.driver().Tap(r.P(UIWindowType::Home_Page, "Dock/GiftButton")));
    ASSERT_TRUE(r.ui().GetWindowIsOpen(UIWindowType::Gift_Page));
    const int items = ItemManager::Instance()->GetItemCount();

    // No video: the toast, nothing paid.
    ASSERT_TRUE(r.driver().Tap(r.P(UIWindowType::Gift_Page, "Panel/WatchButton")));
    EXPECT_TRUE(r.ui().GetWindowIsOpen(UIWindowType::Lock_Page));
    EXPECT_EQ(rwtest::Events().back(), "watch_video_try action no_ad_" + EventLogger::GetNetworkstates());
    r.ui().CloseWindow(UIWindowType::Lock_Page);

    r.AdReady(true);
    ASSERT_TRUE(r.driver().Tap(r.P(UIWindowType::Gift_Page, "Panel/WatchButton")));
    // A video left early closes nothing and pays nothing, so the same button can be tapped again
    // below.
    r.FinishVideo(engine::platform::AdShowOutcome::Skip);  // left early: nothing
    EXPECT_TRUE(r.ui().GetWindowIsOpen(UIWindowType::Gift_Page));
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), items);

    ASSERT_TRUE(r.driver().Tap(r.P(UIWindowType::Gift_Page, "Panel/WatchButton")));
    r.FinishVideo(engine::platform::AdShowOutcome::Reward);
    EXPECT_FALSE(r.ui().GetWindowIsOpen(UIWindowType::Gift_Page));
    EXPECT_TRUE(r.ui().GetWindowIsOpen(UIWindowType::Reward_Page));
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), items + 1);
    // Three taps but one count: the try without a video and the skipped one don't use up the day's
    // limit.
    EXPECT_EQ(GiftManager::Instance()->giftModel().count, 1);
}

}  // namespace
