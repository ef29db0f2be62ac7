// The seven-day sign-in in the booted game: the home window's button (open after ten levels)
// with its red dot, and the window it opens with the seven days in their states. The pictures are
// kept in the build folder (sign_*.png) in English and simplified Chinese, at 540 x 960 and at
// 1080 x 1920.
#include <gtest/gtest.h>

#include <string>

#include "backend/sync/SignInState.h"
#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/l10n/LanguagesController.h"
#include "levels/home/StartWindow.h"
#include "rewards/sign/SignWindow.h"
#include "tests/app/StartupTestSupport.h"
#include "tests/app/UiPicture.h"

namespace {

using startuptest::StartupEnv;

class SignInWindow : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override {
        if (engine::Engine::Current()) LanguagesController::Instance()->ChangeLanguage("English");
    }
};

TEST_P(SignInWindow, HomeButtonOpensTheSevenDaysInTheirStates) {
    StartupEnv env;
    engine::PlayerPrefs::SetInt("settlementCount", 10);  // the sign-in opens after ten levels
    ASSERT_TRUE(env.LaunchToMain());
    LanguagesController::Instance()->ChangeLanguage(GetParam());
    // Three days signed, today's open; the status has come from the server.
    tarvolen::SignInState::Current() = {1, 3, 0, 1};
    env.RunUntil([] { return false; }, 80);  // a badge check or more
    UIManager* ui = UIManager::Instance();
    auto* home = ui->FindWindow(UIWindowType::Home_Page);
    ASSERT_NE(home, nullptr);
    auto* start = dynamic_cast<StartWindow*>(home);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->_signNew->activeSelf()) << "the red dot";

    env.Tap(start->_signButton->gameObject());
    ASSERT_TRUE(ui->GetWindowIsOpen(UIWindowType::Sign_Page));
    auto* sign = dynamic_cast<SignWindow*>(ui->FindWindow(UIWindowType::Sign_Page));
    ASSERT_NE(sign, nullptr);
    env.Frame(0.5);
    const std::string lang = GetParam() == std::string("English") ? "en" : "zh";
    auto big = engine::render::Painter::CreateOffscreen(1080, 1920);
    big->Clear(engine::Color(0, 0, 0, 1));
    engine::render::DrawUi(*big, engine::render::Letterbox::Fit(1080, 1920));
    big->Present();
    big->SavePng(std::string(GAME_BINARY_DIR) + "/sign_" + lang + "_1080.png");
    EXPECT_GT(uipicture::Draw("sign_" + lang).DistinctColours(), 8u);

    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        SignButton* day = sign->buttonList.at(i).Get();
        const engine::SpritePtr& wanted = i < 3 ? sign->purple : i == 3 ? sign->pink : sign->blue;
        EXPECT_EQ(day->bg->sprite(), wanted);
        EXPECT_EQ(day->select->activeSelf(), i < 3) << "the signed days are ticked";
        EXPECT_EQ(day->btn->interactable(), i == 3) << "only today's button";
    }
    EXPECT_TRUE(sign->adButton->gameObject()->activeSelf());
    EXPECT_FALSE(sign->timeButton->gameObject()->activeSelf());
}

TEST(SignInWindowGate, BeforeTenLevelsTheButtonShowsTheLockToast) {
    StartupEnv env;
    ASSERT_TRUE(env.LaunchToMain());
    tarvolen::SignInState::Current() = {1, 0, 0, 1};
    auto* start = dynamic_cast<StartWindow*>(UIManager::Instance()->FindWindow(UIWindowType::Home_Page));
    ASSERT_NE(start, nullptr);
    env.RunUntil([] { return false; }, 80);
    EXPECT_FALSE(start->_signNew->activeSelf()) << "no red dot on a closed feature";
    env.Tap(start->_signButton->gameObject());
    EXPECT_FALSE(UIManager::Instance()->GetWindowIsOpen(UIWindowType::Sign_Page));
    EXPECT_TRUE(UIManager::Instance()->GetWindowIsOpen(UIWindowType::Lock_Page));
}

TEST(SignInWindowGate, WithoutTheServersStatusTheWindowWaitsAndCloses) {
    StartupEnv env;
    engine::PlayerPrefs::SetInt("settlementCount", 10);
    ASSERT_TRUE(env.LaunchToMain());
    // The shipped servers never answer: the status stays unknown.
    ASSERT_EQ(tarvolen::SignInState::Current().receiveNetInfo, -1);
    auto* start = dynamic_cast<StartWindow*>(UIManager::Instance()->FindWindow(UIWindowType::Home_Page));
    ASSERT_NE(start, nullptr);
    env.Tap(start->_signButton->gameObject());
    UIManager* ui = UIManager::Instance();
    EXPECT_FALSE(ui->GetWindowIsOpen(UIWindowType::Sign_Page));
    EXPECT_TRUE(ui->GetWindowIsOpen(UIWindowType::Loadingwait_Page));
    EXPECT_TRUE(env.RunUntil([&] { return ui->GetWindowIsOpen(UIWindowType::Lock_Page); }, 2000))
        << "the wait ends with the Net_tip toast";
}

INSTANTIATE_TEST_SUITE_P(Languages, SignInWindow, ::testing::Values("English", "ChineseSimplified"));

}  // namespace
