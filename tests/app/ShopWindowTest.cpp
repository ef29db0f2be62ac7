// The shop in the booted game, opened from each place a player opens it: the currency panel's
// gold frame, the home window's shop button, the play page's hint button with no hint left, and the two
// unlock pages with too little gold. Five videos count its free-gold row down to the exhausted view, and the
// count holds across a restart. The pictures are kept in the build folder (shop_<lang>_<state>_<width>.png),
// in English and simplified Chinese, at 540 x 960 and 1080 x 1920.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/widgets/TipItemController.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/select/LevelIndexWindow.h"
#include "levels/select/LevelStyleButton.h"
#include "levels/select/LevelStyleWindow.h"
#include "levels/unlock/UnlockGameTypeController.h"
#include "rewards/DayCountContainer.h"
#include "rewards/GoldManager.h"
#include "rewards/ItemManager.h"
#include "rewards/shop/MallWindow.h"
#include "tests/ads/AdTestKit.h"
#include "tests/app/StartupTestSupport.h"
#include "tests/app/UiPicture.h"

namespace {

using startuptest::StartupEnv;
using T = UIWindowType;
using engine::platform::AdShowOutcome;

// Frames of a sixtieth of a second until `seconds` have passed.
void Pass(StartupEnv& env, double seconds) {
    for (double t = 0; t < seconds; t += StartupEnv::kFrame) env.Frame();
}

engine::GameObject* Row(const std::string& child) {
    BaseUIWindow* shop = UIManager::Instance()->FindWindow(T::Mall_Page);
    return shop ? shop->gameObject()->Find("Panel/List/FreeGold/" + child) : nullptr;
}

std::string CountText() {
    auto* go = Row("Button/Panel/corner_Image/Image/Text");
    return go ? go->GetComponent<engine::Text>()->text() : "(none)";
}

bool Exhausted() {
    auto* gray = Row("gray_Image");
    auto* button = Row("Button");
    return gray && button && gray->activeInHierarchy() && !button->activeInHierarchy();
}

// The currency panel's gold frame, as the player taps it.
void OpenFromGoldFrame(StartupEnv& env) {
    BaseUIWindow* panel = UIManager::Instance()->FindWindow(T::CashPanel_Page);
    ASSERT_NE(panel, nullptr);
    env.Tap(panel->gameObject()->Find("Gold"));
    Pass(env, 0.5);
    ASSERT_TRUE(UIManager::Instance()->GetWindowIsOpen(T::Mall_Page));
}

void Shoot(const std::string& name) {
    EXPECT_GT(uipicture::Draw(name + "_540").DistinctColours(), 8u) << "not a blank picture";
    auto big = engine::render::Painter::CreateOffscreen(1080, 1920);
    big->Clear(engine::Color(0, 0, 0, 1));
    engine::render::DrawUi(*big, engine::render::Letterbox::Fit(1080, 1920));
    big->Present();
    big->SavePng(std::string(GAME_BINARY_DIR) + "/" + name + "_1080.png");
}

class ShopWindow : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override {
        if (engine::Engine::Current()) LanguagesController::Instance()->ChangeLanguage("English");
    }
};

TEST_P(ShopWindow, FiveVideosCountDownToTheExhaustedViewAndTheCountSurvivesARestart) {
    const std::string lang = GetParam() == std::string("English") ? "en" : "zh";
    testsupport::TempDir kept;
    {
        StartupEnv env;
        // The player's language, kept from an earlier run, so every window opens in it.
        engine::PlayerPrefs::SetString(LanguagesController::LANGUAGE_KEY, GetParam());
        ASSERT_TRUE(env.LaunchToMain());
        ASSERT_TRUE(env.RunUntil(game::ReachedHome));
        adtest::VendaKit kit;
        kit.Ready(true);
        kit.Ends(AdShowOutcome::Reward);
        Pass(env, 1.1);  // the facade asks the network again
        OpenFromGoldFrame(env);
        if (HasFatalFailure()) return;
        EXPECT_EQ(CountText(), "5");
        EXPECT_FALSE(Exhausted());
        Shoot("shop_" + lang + "_offer");

        const int gold = GoldManager::Instance()->GetGold();
        for (int i = 1; i <= 2; ++i) {
            env.Tap(Row("Button"));
            Pass(env, 1.2);  // the video, then the facade asks for the next
            EXPECT_EQ(CountText(), std::to_string(5 - i));
        }
        EXPECT_EQ(GoldManager::Instance()->GetGold(), gold + 120);
        EXPECT_EQ(kit.Shows(), 2u);
        // The files as they stand, as if the app were killed now: the shop flushed its count.
        for (const auto& f : std::filesystem::directory_iterator(env.prefsDir.Path()))
            std::filesystem::copy(f.path(), kept.Path() + "/" + f.path().filename().string());
    }

    StartupEnv env;
    // The same device the next time: the saved preferences in place before the boot.
    engine::PlayerPrefs::Bind(nullptr);
    env.store.reset();
    for (const auto& f : std::filesystem::directory_iterator(kept.Path()))
        std::filesystem::copy(f.path(), env.prefsDir.Path() + "/" + f.path().filename().string(),
                              std::filesystem::copy_options::overwrite_existing);
    env.store = std::make_unique<engine::PrefStore>(env.prefsDir.Path());
    engine::PlayerPrefs::Bind(env.store.get());
    ASSERT_TRUE(env.LaunchToMain());
    ASSERT_TRUE(env.RunUntil(game::ReachedHome));
    adtest::VendaKit kit;
    kit.Ready(true);
    kit.Ends(AdShowOutcome::Reward);
    Pass(env, 1.1);
    OpenFromGoldFrame(env);
    if (HasFatalFailure()) return;
    EXPECT_EQ(CountText(), "3") << "two of the day's videos were watched before the restart";
    for (int left = 2; left >= 0; --left) {
        env.Tap(Row("Button"));
        Pass(env, 1.2);
        EXPECT_EQ(CountText(), std::to_string(left));
    }
    EXPECT_TRUE(Exhausted());
    EXPECT_EQ(kit.Shows(), 3u);
    Pass(env, 1.5);  // the countdown ticks
    Shoot("shop_" + lang + "_exhausted");

    // Closed and opened again: still the exhausted view, and a press there asks for nothing.
    env.Tap(UIManager::Instance()->FindWindow(T::Mall_Page)->gameObject()->Find("Panel/CloseButton"));
    Pass(env, 0.5);
    EXPECT_FALSE(UIManager::Instance()->GetWindowIsOpen(T::Mall_Page));
    OpenFromGoldFrame(env);
    EXPECT_TRUE(Exhausted());
    EXPECT_EQ(DayCountContainer::Instance()->GetCount(MallWindow::FREE_GOLD_KEY), 5);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopWindow, ::testing::Values("English", "ChineseSimplified"));

// The home window's shop button, first in its dock.
TEST(ShopRoads, TheHomeShopButton) {
    StartupEnv env;
    ASSERT_TRUE(env.LaunchToMain());
    ASSERT_TRUE(env.RunUntil(game::ReachedHome));
    UIManager::Instance()->CloseAllPopUpWindow();
    env.Frame();
    env.Tap(UIManager::Instance()->FindWindow(T::Home_Page)->gameObject()->Find("Dock/MallButton"));
    Pass(env, 0.5);
    EXPECT_TRUE(UIManager::Instance()->GetWindowIsOpen(T::Mall_Page));
}

// The play page's hint button with no hint left opens the shop.
TEST(ShopRoads, TheHintButtonWithNoHintLeft) {
    StartupEnv env;
    ASSERT_TRUE(env.LaunchToMain());
    ASSERT_TRUE(env.RunUntil(game::ReachedHome));
    auto* items = ItemManager::Instance();
    if (items->GetItemCount() > 0) {
        ASSERT_TRUE(items->TakeOffItem(items->GetItemCount()));
    }
    UIManager& ui = *UIManager::Instance();
    ASSERT_TRUE(LevelStyleManager::Instance()->ShowLevelStyleWindow(GameType::LineGame));
    Pass(env, 1);
    auto* styles = ui.GetUIWindow<LevelStyleWindow>(T::LevelStyle_Page);
    ASSERT_NE(styles, nullptr);
    env.Tap(styles->GetContentChild(0));
    Pass(env, 1);
    auto* grid = ui.GetUIWindow<LevelIndexWindow>(T::LevelIndex_Page);
    ASSERT_TRUE(grid && grid->IsOpen());
    env.Tap(grid->GetChild(0));
    Pass(env, 1);
    auto* tip = engine::GameObject::FindObjectOfType<TipItemController>();
    ASSERT_NE(tip, nullptr) << "a play page with its hint button";
    env.Tap(tip->tipButton->gameObject());
    Pass(env, 0.5);
    EXPECT_TRUE(ui.GetWindowIsOpen(T::Mall_Page));
    EXPECT_FALSE(env.log.Contains(engine::LogLevel::Error, "Mall_Page"));
}

// The unlock pages with too little gold open the shop over them. The shipped styles and game
// types are all open, so the pages are opened as a closed one's tap opens them.
TEST(ShopRoads, TheUnlockPagesWithTooLittleGold) {
    StartupEnv env;
    ASSERT_TRUE(env.LaunchToMain());
    ASSERT_TRUE(env.RunUntil(game::ReachedHome));
    auto* wallet = GoldManager::Instance();
    if (wallet->GetGold() > 0) {
        ASSERT_TRUE(wallet->TakeOffGold(wallet->GetGold()));
    }
    UIManager& ui = *UIManager::Instance();
    LevelStyleManager& levels = *LevelStyleManager::Instance();
    ASSERT_TRUE(levels.ShowLevelStyleWindow(GameType::LineGame));
    Pass(env, 1);
    auto* styles = ui.GetUIWindow<LevelStyleWindow>(T::LevelStyle_Page);
    ASSERT_NE(styles, nullptr);
    auto* style = styles->GetContentChild(1)->GetComponent<LevelStyleButton>();
    ASSERT_NE(style, nullptr);
    style->ShowUnLockShopPage();
    Pass(env, 0.5);
    BaseUIWindow* stage = ui.FindWindow(T::UnlockStage_Page);
    ASSERT_TRUE(stage && stage->IsOpen());
    env.Tap(stage->gameObject()->Find("Panel/BuyButton"));
    Pass(env, 0.5);
    EXPECT_TRUE(ui.GetWindowIsOpen(T::Mall_Page));
    EXPECT_TRUE(stage->IsOpen());
    ui.CloseWindow(T::Mall_Page);
    ui.CloseWindow(T::UnlockStage_Page);

    std::erase(UnlockGameTypeController::Instance()->defaultOpenTypes, GameType::EscapeGame);
    levels.gameType = GameType::EscapeGame;
    BaseUIWindow* type = ui.ShowWindow(T::UnLockShop_Page);
    ASSERT_TRUE(type && type->IsOpen());
    env.Tap(type->gameObject()->Find("Panel/BuyButton"));
    Pass(env, 0.5);
    EXPECT_TRUE(ui.GetWindowIsOpen(T::Mall_Page));
    EXPECT_TRUE(type->IsOpen());
    EXPECT_EQ(wallet->GetGold(), 0);
}

}  // namespace
