// The shop (Mall_Page) from its shipped layout: the free-gold row's count and its exhausted view,
// the daily cap (a reopen, a stale press or a late video never pays past it), the day change, the
// close button and back key, and the currency panel's gold frame that opens it.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "framework/events/Messenger.h"
#include "online/TimeHelper.h"
#include "rewards/CashPanelWindow.h"
#include "rewards/DayCountContainer.h"
#include "rewards/GoldManager.h"
#include "rewards/RewardMultiple.h"
#include "rewards/shop/FreeGoldRules.h"
#include "rewards/shop/MallWindow.h"
#include "rewards/shop/RegisterShop.h"
#include "tests/rewards/RewardsTest.h"

namespace {

using T = UIWindowType;
using engine::platform::AdShowOutcome;

TEST(FreeGoldRules, VideosLeftAndGoldPerVideo) {
    struct Left {
        int32_t perDay, watched, left;
    };
    const Left lefts[] = {{5, 0, 5},
                          {5, 4, 1},
                          {5, 5, 0},
                          {5, 9, 0},
                          {0, 0, 0},
                          {-3, 0, 0},
                          // a stored count below zero never offers more than the day's number
                          {5, -2, 5},
                          {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(),
                           std::numeric_limits<int32_t>::max()}};
    for (const auto& c : lefts)
        EXPECT_EQ(rewards::FreeGoldLeft(c.perDay, c.watched), c.left) << c.perDay << " " << c.watched;

    const std::pair<int32_t, int32_t> golds[] = {
        {1, 60},
        {3, 180},
        {0, 60},
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()}};
    for (auto [multiple, gold] : golds) EXPECT_EQ(rewards::FreeGoldReward(multiple), gold) << multiple;
}

class ShopTest : public ::testing::Test {
protected:
    ShopTest() {
        RegisterShop();
        r.ui().ShowWindow(T::CashPanel_Page);
    }
    ~ShopTest() override { RewardMultiple::Set(1); }

    MallWindow* Open() {
        auto* shop = r.ui().ShowWindow<MallWindow>(T::Mall_Page);
        EXPECT_NE(shop, nullptr);
        r.driver().Frame();
        return shop;
    }
    std::string Row(const std::string& child = "") const {
        return r.P(T::Mall_Page, "Panel/List/FreeGold" + (child.empty() ? "" : "/" + child));
    }
    // The count badge's text, also while the row's button is hidden.
    std::string Count() {
        auto* shop = r.ui().GetUIWindow<MallWindow>(T::Mall_Page);
        return shop && shop->countText ? shop->countText->text() : "(none)";
    }
    bool Offered() { return r.driver().IsActive(Row("Button")); }
    bool Exhausted() { return r.driver().IsActive(Row("gray_Image")); }
    int Watched() { return DayCountContainer::Instance()->GetCount(MallWindow::FREE_GOLD_KEY); }
    int Gold() { return GoldManager::Instance()->GetGold(); }
    // A press of the row and the video's end; then a second, so the facade has the next video.
    void Watch(AdShowOutcome how = AdShowOutcome::Reward) {
        ASSERT_TRUE(r.driver().Tap(Row("Button")));
        r.FinishVideo(how);
        r.driver().Seconds(1.1);
    }

    rwtest::RewardsEnv r;
};

TEST_F(ShopTest, FiveVideosPaySixtyEachAndCountDownToTheExhaustedView) {
    r.AdReady(true);
    Open();
    EXPECT_EQ(r.driver().TextOf(Row("Amount")), "60");
    EXPECT_EQ(Count(), "5");
    EXPECT_TRUE(Offered());
    EXPECT_FALSE(Exhausted());
    const int gold = Gold();
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        Watch();
        EXPECT_EQ(Gold(), gold + 60 * i);
        EXPECT_EQ(Watched(), i);
        EXPECT_EQ(Count(), std::to_string(5 - i));
        EXPECT_EQ(Offered(), i < 5);
        EXPECT_EQ(Exhausted(), i == 5);
    }
    EXPECT_EQ(r.kit.Shows(), 5u);
    // The countdown to the end of the day, after the translated head.
    r.driver().Seconds(1.1);
    const std::string left = r.driver().TextOf(Row("gray_Image/Text"));
    EXPECT_EQ(left.rfind("Next: ", 0), 0u) << left;
    EXPECT_NE(left.find(':', 6), std::string::npos) << left;
    const auto events = rwtest::Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "watch_video_try action show"), 5);
    EXPECT_EQ(std::count(events.begin(), events.end(), "ad_place action free_gold"), 5);
}

TEST_F(ShopTest, TheCapHoldsAcrossAReopenAStalePressAndALateVideo) {
    r.AdReady(true);
    DayCountContainer::Instance()->SetCount(MallWindow::FREE_GOLD_KEY, 4);
    Open();
    EXPECT_EQ(Count(), "1") << "the row's state is set on show";
    // The last video is asked for; before it ends the day's number is used up elsewhere.
    ASSERT_TRUE(r.driver().Tap(Row("Button")));
    DayCountContainer::Instance()->SetCount(MallWindow::FREE_GOLD_KEY, 5);
    const int gold = Gold();
    r.FinishVideo(AdShowOutcome::Reward);
    EXPECT_EQ(Gold(), gold) << "a video that ends past the cap pays nothing";
    EXPECT_EQ(Watched(), 5);
    EXPECT_TRUE(Exhausted());

    r.ui().CloseWindow(T::Mall_Page);
    MallWindow* shop = Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(Offered()) << "a reopen shows the exhausted view";
    EXPECT_TRUE(Exhausted());

    // A row shown from before the last video (here forced back on) asks for no video.
    shop->grayImage->SetActive(false);
    shop->freeGoldButton->gameObject()->SetActive(true);
    ASSERT_TRUE(r.driver().Tap(Row("Button")));
    EXPECT_EQ(r.kit.Shows(), 1u);
    EXPECT_EQ(Gold(), gold);
    EXPECT_TRUE(Exhausted());
}

TEST_F(ShopTest, AFailedVideoOrNoVideoPaysNothing) {
    Open();
    const int gold = Gold();
    ASSERT_TRUE(r.driver().Tap(Row("Button")));
    EXPECT_TRUE(r.ui().GetWindowIsOpen(T::Lock_Page)) << "the no-ads toast";
    EXPECT_EQ(rwtest::Events().back(), "watch_video_try action no_ad_" + EventLogger::GetNetworkstates());
    r.ui().CloseWindow(T::Lock_Page);

    r.AdReady(true);
    Watch(AdShowOutcome::Skip);
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Watched(), 0);
    EXPECT_EQ(Count(), "5");
    EXPECT_EQ(rwtest::Events().front(), "ad_place action free_gold");
}

TEST_F(ShopTest, TheRewardMultipleScalesTheGold) {
    RewardMultiple::Set(3);
    r.AdReady(true);
    Open();
    EXPECT_EQ(r.driver().TextOf(Row("Amount")), "180");
    const int gold = Gold();
    Watch();
    EXPECT_EQ(Gold(), gold + 180);
}

TEST_F(ShopTest, ANewDayWhileOpenOffersTheRowAgain) {
    DayCountContainer::Instance()->SetCount(MallWindow::FREE_GOLD_KEY, 5);
    Open();
    ASSERT_TRUE(Exhausted());
    const int64_t nextDay = (TimeHelper::GetDays() + 1) * 86'400'000LL + 60'000;
    r.driver().clock().SetUtcMillis(nextDay);
    Messenger<>::Broadcast<MessageDefines::OnNextDay>();
    EXPECT_TRUE(r.ui().GetWindowIsOpen(T::Mall_Page));
    EXPECT_EQ(Count(), "5");
    EXPECT_TRUE(Offered());
    EXPECT_FALSE(Exhausted());
}

TEST_F(ShopTest, AddFreeGoldCountStoresAndTellsItsListener) {
    int heard = 0;
    Messenger<>::AddListener(MessageDefines::FreeGoldTip, Messenger<>::Callback::Bind([&] { ++heard; }));
    MallWindow::AddFreeGoldCount(2);
    EXPECT_EQ(Watched(), 2);
    EXPECT_EQ(MallWindow::GetFreeGoldCount(), 3);
    EXPECT_EQ(heard, 1);
}

TEST_F(ShopTest, CloseButtonAndBackKeyCloseItOnlyWhenUncovered) {
    Open();
    ASSERT_TRUE(r.driver().Tap(r.P(T::Mall_Page, "Panel/CloseButton")));
    r.driver().Seconds(0.5);
    EXPECT_FALSE(r.ui().GetWindowIsOpen(T::Mall_Page));
    EXPECT_GE(rwtest::Played(r.driver().engine(), AudioType::ClikcButton), 1);

    // The back key as the game controller sends it. Covered by a question, the shop leaves the
    // key to it; uncovered again, the key closes the shop.
    auto back = [&] {
        Messenger<>::Broadcast<MessageDefines::OnClickSystemEscape>();
        r.driver().Seconds(0.5);
    };
    Open();
    r.ui().ShowWindow(T::Sure_Page);
    back();
    EXPECT_FALSE(r.ui().GetWindowIsOpen(T::Sure_Page));
    EXPECT_TRUE(r.ui().GetWindowIsOpen(T::Mall_Page)) << "covered, it ignores the back key";
    back();
    EXPECT_FALSE(r.ui().GetWindowIsOpen(T::Mall_Page));
}

TEST_F(ShopTest, TheGoldFrameOpensTheShopExceptDuringTheGainEffect) {
    const std::string frame = r.P(T::CashPanel_Page, "Gold");
    const int clicks = rwtest::Played(r.driver().engine(), AudioType::ClikcButton);
    Messenger<int, bool>::Broadcast<MessageDefines::RefreshGold>(150, true);
    EXPECT_FALSE(r.driver().IsInteractable(frame)) << "off while the gain effect plays";
    r.driver().Seconds(CashPanelWindow::EFFECT_SECONDS + 0.1);
    EXPECT_TRUE(r.driver().IsInteractable(frame));
    ASSERT_TRUE(r.driver().Tap(frame));
    EXPECT_TRUE(r.ui().GetWindowIsOpen(T::Mall_Page));
    EXPECT_EQ(rwtest::Played(r.driver().engine(), AudioType::ClikcButton), clicks + 1);
}

}  // namespace
