// The two unlock pages from their shipped layouts: the prices they ask, paying with too little
// gold (the shop opens, nothing is taken, the page stays) and with enough (the style or game
// type opens, the unlock is logged and the page closes). They pay through the level flow's gold
// hook, here the test's wallet; the real one is the rewards' (tests/rewards).
#include <gtest/gtest.h>

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "engine/storage/PlayerPrefs.h"
#include "levels/catalogue/FeatureHooks.h"
#include "levels/select/LevelStyleButton.h"
#include "levels/select/LevelStyleWindow.h"
#include "levels/unlock/UnlockGameTypeController.h"
#include "levels/unlock/UnlockShopPage.h"
#include "levels/unlock/UnlockStagePage.h"
#include "rewards/NextLeftTimeController.h"
#include "rewards/shop/MallWindow.h"
#include "tests/levels/select/SelectTestSupport.h"

namespace {

using selecttest::Events;
using selecttest::StubLevelManager;
using T = UIWindowType;

// The shop's window and its countdown for layouts, without the rewards' wallet hooks: the pages
// pay through the test's own.
void RegisterShopWindow() {
    // Both fixtures call this for each test, but the component registry is shared by the program,
    // so the registration runs once.
    static std::once_flag once;
    std::call_once(once, [] {
        engine::ComponentRegistry::Register<MallWindow>("MallWindow", "BaseUIWindow");
        engine::ComponentRegistry::Register<NextLeftTimeController>("NextLeftTimeController");
    });
}

void ExpectShopAsked(selecttest::SelectEnv& s) {
    EXPECT_TRUE(s.ui().GetWindowIsOpen(T::Mall_Page));
    // Opening is checked from the log as well: an error naming the page would point to trouble
    // while showing it.
    EXPECT_FALSE(s.log().Contains(engine::LogLevel::Error, "Mall_Page"));
}

TEST(UnlockStagePrices, ByStagePosition) {
    // The cases take both edges of each band: 1 to 3, 4 to 5, 6 to 7, 8 to 10, 11 to 15, and from
    // 16 on. Zero and negative positions fall to the highest price and not to the lowest.
    const std::pair<int, int> cases[] = {{1, 300},   {3, 300},   {4, 500},   {5, 500},   {6, 700},
                                         {7, 700},   {8, 1000},  {10, 1000}, {11, 2000}, {15, 2000},
                                         {16, 3000}, {20, 3000}, {21, 3000}, {0, 3000},  {-4, 3000}};
    for (auto [position, price] : cases)
        EXPECT_EQ(UnlockStagePage::GetUnlockPrice(position), price) << position;
}

class UnlockStagePageTest : public ::testing::Test {
protected:
    // The shop window must be known before a test taps a buy button, since a refused payment opens
    // it.
    UnlockStagePageTest() { RegisterShopWindow(); }
    // Six fill styles; the fifth closed. Opens the list and taps the closed style.
    UnlockStagePage* OpenOnClosedStyle() {
        for (int i = 0; i < 6; ++i) {
            // The fifth round, i = 4, makes style 105 at position 5, which is in the 500 band. The
            // tests below rely on that price.
            auto* m = s.AddStyle(GameType::FillGame, static_cast<LevelStyle>(101 + i), 20, {1, 2},
                                 "Style " + std::to_string(i + 1));
            if (i == 4) closed = m;
        }
        // Closed before the list is shown, so that its button is drawn locked from the start.
        closed->open = false;
        EXPECT_TRUE(s.levels().ShowLevelStyleWindow(GameType::FillGame));
        auto* list = s.ui().GetUIWindow<LevelStyleWindow>(T::LevelStyle_Page);
        // The list gets a frame to settle before one of its buttons is looked up and tapped.
        s.driver().Frame();
        button = list->GetContentChild(4)->GetComponent<LevelStyleButton>();
        EXPECT_TRUE(s.driver().Tap(button->gameObject()));
        auto* page = s.ui().GetUIWindow<UnlockStagePage>(T::UnlockStage_Page);
        EXPECT_TRUE(page && page->IsOpen());
        return page;
    }

    selecttest::SelectEnv s;
    StubLevelManager* closed = nullptr;
    LevelStyleButton* button = nullptr;
};

TEST_F(UnlockStagePageTest, TooLittleGoldOpensTheShopTakesNothingAndStaysOpen) {
    // One coin short of 500, the nearest amount that must still be refused.
    s.SetGold(499);
    auto* page = OpenOnClosedStyle();
    EXPECT_EQ(page->goldText->text(), "500");
    // Counted after the page is open, so messages sent while getting there do not matter and a
    // later one must come from the purchase.
    const size_t sent = s.catalogue.transport->sent.size();
    EXPECT_TRUE(s.driver().Tap(s.P(T::UnlockStage_Page, "Panel/BuyButton")));
    ExpectShopAsked(s);
    // Closing takes no more than half a second in the other tests, so a page that had begun to
    // close would be gone by now.
    s.driver().Seconds(1);
    EXPECT_TRUE(page->IsOpen());
    // The wallet is asked once, for the full price, even though it refuses. The refusal is what
    // leads to the shop.
    EXPECT_EQ(s.asked, (std::vector<int32_t>{500}));
    EXPECT_EQ(s.Gold(), 499);
    EXPECT_EQ(s.catalogue.transport->sent.size(), sent);
    EXPECT_FALSE(closed->open);
    // The default -1 tells a missing entry from a stored 0: a failed purchase must write nothing
    // at all.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(closed->finishedFile + "_open", -1), -1);
    EXPECT_TRUE(button->mask->activeSelf());
    EXPECT_TRUE(Events().empty());
}

TEST_F(UnlockStagePageTest, EnoughGoldOpensTheStyleRedrawsItsButtonAndCloses) {
    // Enough for one purchase: 800 less 500 leaves 300.
    s.SetGold(800);
    auto* page = OpenOnClosedStyle();
    EXPECT_TRUE(s.driver().Tap(s.P(T::UnlockStage_Page, "Panel/BuyButton")));
    EXPECT_EQ(s.asked, (std::vector<int32_t>{500}));
    EXPECT_EQ(s.Gold(), 300);
    EXPECT_TRUE(closed->open);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(closed->finishedFile + "_open", -1), 1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"unlock_stage action one_line_Style 5"}));
    // This is the same button object as before the purchase, so the list behind the page must have
    // been updated in place.
    EXPECT_TRUE(button->isOpen);
    // Two finished levels, 1 and 2, out of the 20 given to AddStyle.
    EXPECT_EQ(button->infoText->text(), "2/20");
    EXPECT_FALSE(button->mask->activeSelf());
    EXPECT_TRUE(button->jiesuo->activeSelf());
    s.driver().Seconds(0.5);
    EXPECT_FALSE(page->IsOpen());
    // Now it opens the grid.
    EXPECT_TRUE(s.driver().Tap(button->gameObject()));
    EXPECT_TRUE(s.ui().GetWindowIsOpen(T::LevelIndex_Page));
}

TEST_F(UnlockStagePageTest, CloseButtonAndBackKeyCloseWithoutPaying) {
    s.SetGold(800);
    auto* page = OpenOnClosedStyle();
    EXPECT_TRUE(s.driver().Tap(s.P(T::UnlockStage_Page, "Panel/CloseButton")));
    s.driver().Seconds(0.5);
    EXPECT_FALSE(page->IsOpen());

    // The page pointer from the first opening is used again: closing keeps the window object, and
    // the second tap opens that same one.
    EXPECT_TRUE(s.driver().Tap(button->gameObject()));
    ASSERT_TRUE(page->IsOpen());
    s.Back();
    s.driver().Seconds(0.5);
    EXPECT_FALSE(page->IsOpen());
    EXPECT_EQ(s.Gold(), 800);
    // Stronger than unchanged gold: the wallet was not even asked.
    EXPECT_TRUE(s.asked.empty());
    EXPECT_FALSE(closed->open);
}

TEST_F(UnlockStagePageTest, WithoutAWalletNothingIsBoughtAndTheShopOpens) {
    // Takes out the test's wallet. Having no spender must count as a refusal, never as a free
    // purchase.
    FeatureHooks::SetGoldSpender(nullptr);  // as before the rewards are registered
    auto* page = OpenOnClosedStyle();
    EXPECT_TRUE(s.driver().Tap(s.P(T::UnlockStage_Page, "Panel/BuyButton")));
    ExpectShopAsked(s);
    EXPECT_TRUE(page->IsOpen());
    EXPECT_FALSE(closed->open);
    EXPECT_TRUE(Events().empty());
}

class UnlockShopPageTest : public ::testing::Test {
protected:
    UnlockShopPageTest() { RegisterShopWindow(); }
    UnlockShopPage* Open(GameType type) {
        // Set before the window is shown, because ShowWindow is not told the type and the page has
        // to take it from the catalogue.
        s.levels().gameType = type;
        auto* page = s.ui().ShowWindow<UnlockShopPage>(T::UnLockShop_Page);
        EXPECT_NE(page, nullptr);
        return page;
    }
    // Takes the type out of the ones open by default, as a design with paid types would.
    void Close(GameType type) { std::erase(UnlockGameTypeController::Instance()->defaultOpenTypes, type); }

    selecttest::SelectEnv s;
};

TEST_F(UnlockShopPageTest, AsksTheTypesPriceOr9999) {
    // FillGame stands for the types with no price of their own, which get 9999.
    const std::pair<GameType, const char*> cases[] = {{GameType::FillGame, "9999"},
                                                      {GameType::EscapeGame, "500"},
                                                      {GameType::Jigsaw, "700"},
                                                      {GameType::RollBall, "1000"}};
    for (auto [type, price] : cases) {
        // The page is not closed between rounds, so showing it again while open must refresh its
        // price.
        auto* page = Open(type);
        EXPECT_EQ(page->goldText->text(), price) << static_cast<int>(type);
        EXPECT_EQ(page->text->text(), "Pass 0 levels to unlock this game.");
    }
}

TEST_F(UnlockShopPageTest, TooLittleGoldOpensTheShopTakesNothingAndStaysOpen) {
    // EscapeGame is open by default. Without this the buy button would just close the page and the
    // wallet would not be asked.
    Close(GameType::EscapeGame);
    s.SetGold(499);
    auto* page = Open(GameType::EscapeGame);
    EXPECT_TRUE(s.driver().Tap(s.P(T::UnLockShop_Page, "Panel/BuyButton")));
    ExpectShopAsked(s);
    s.driver().Seconds(1);
    EXPECT_TRUE(page->IsOpen());
    EXPECT_EQ(s.asked, (std::vector<int32_t>{500}));
    EXPECT_EQ(s.Gold(), 499);
    EXPECT_FALSE(UnlockGameTypeController::Instance()->IsUnlock(GameType::EscapeGame));
    EXPECT_TRUE(Events().empty());
}

TEST_F(UnlockShopPageTest, PaysThePriceItAskedNotTheTextShown) {
    Close(GameType::EscapeGame);
    s.SetGold(600);
    // Collects each broadcast, so a type announced twice would fail the comparison below.
    std::vector<GameType> announced;
    Messenger<GameType>::AddListener(
        MessageDefines::OnUnlockGame,
        Messenger<GameType>::Callback::Bind([&](GameType t) { announced.push_back(t); }));
    auto* page = Open(GameType::EscapeGame);
    // Whatever the text shows (a translation, a reformatted number), the page pays its own number.
    page->goldText->SetText("5");
    EXPECT_TRUE(s.driver().Tap(s.P(T::UnLockShop_Page, "Panel/BuyButton")));
    EXPECT_EQ(s.asked, (std::vector<int32_t>{500}));
    // 600 less 500. Had the page read its text, 595 would be left.
    EXPECT_EQ(s.Gold(), 100);
    auto& unlocks = *UnlockGameTypeController::Instance();
    EXPECT_TRUE(unlocks.IsUnlock(GameType::EscapeGame));
    // The purchase must be recorded in the unlock data itself, since the type is no longer among
    // the default ones.
    EXPECT_EQ(unlocks.unlockInfo.unlockTypes, (std::vector<GameType>{GameType::EscapeGame}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"unlock_gametype action escapeblock"}));
    EXPECT_EQ(announced, (std::vector<GameType>{GameType::EscapeGame}));
    s.driver().Seconds(0.5);
    EXPECT_FALSE(page->IsOpen());
}

TEST_F(UnlockShopPageTest, AnOpenTypeOnlyClosesThePage) {
    // The gold would cover the price, so an unchanged amount means that no payment was tried, not
    // that one was refused. The type is left in the default list on purpose.
    s.SetGold(600);
    auto* page = Open(GameType::EscapeGame);
    EXPECT_TRUE(s.driver().Tap(s.P(T::UnLockShop_Page, "Panel/BuyButton")));
    s.driver().Seconds(0.5);
    EXPECT_FALSE(page->IsOpen());
    EXPECT_EQ(s.Gold(), 600);
    EXPECT_TRUE(s.asked.empty());
    EXPECT_TRUE(Events().empty());
}

}  // namespace
