// The rate prompt and the consent dialog in the booted game, opened where a player (or, for the
// consent dialog, a developer) opens them: the prompt from the settlement's home button on the
// day's seventh level, the dialog from its button in the cheat panel. Their pictures are kept in
// the build folder (rate_*.png, consent_*.png) in English and simplified Chinese, at 540 x 960
// and at 1080 x 1920.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analytics/EventLogger.h"
#include "backend/device/GDPRManager.h"
#include "engine/platform/DeviceBridge.h"
#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/storage/CommonDataManager.h"
#include "levels/settlement/TriggerController.h"
#include "online/TimeHelper.h"
#include "tests/app/StartupTestSupport.h"
#include "tests/app/UiPicture.h"

namespace {

using startuptest::StartupEnv;

// The canvas drawn at both sizes the game is judged at; the small one is sampled.
uipicture::Picture DrawBoth(const std::string& name) {
    auto big = engine::render::Painter::CreateOffscreen(1080, 1920);
    big->Clear(engine::Color(0, 0, 0, 1));
    engine::render::DrawUi(*big, engine::render::Letterbox::Fit(1080, 1920));
    big->Present();
    big->SavePng(std::string(GAME_BINARY_DIR) + "/" + name + "_1080.png");
    return uipicture::Draw(name);
}

int RateEvents() {
    int n = 0;
    for (const auto& e : EventLogger::Instance().Recorded())
        if (e.eventName == "rate_us") ++n;
    return n;
}

int BridgeCalls(const engine::platform::RecordingDeviceBridge& bridge, const std::string& method) {
    int n = 0;
    for (const auto& c : bridge.Calls())
        if (c.method == method) ++n;
    return n;
}

class CheckInWindows : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { engine::platform::DeviceBridge::SetInstance(bridge); }
    void TearDown() override {
        if (engine::Engine::Current()) LanguagesController::Instance()->ChangeLanguage("English");
        engine::platform::DeviceBridge::SetInstance(nullptr);
    }
    std::string Lang() const { return GetParam() == std::string("English") ? "en" : "zh"; }

    std::shared_ptr<engine::platform::RecordingDeviceBridge> bridge =
        std::make_shared<engine::platform::RecordingDeviceBridge>();
};

TEST_P(CheckInWindows, RatePromptOpensFromTheSettlementOnTheSeventhLevel) {
    StartupEnv env;
    ASSERT_TRUE(env.LaunchToMain());
    LanguagesController::Instance()->ChangeLanguage(GetParam());
    UIManager* ui = UIManager::Instance();
    TriggerController* trigger = TriggerController::Instance();
    // Six levels were finished today; the seventh has just been won.
    trigger->GameDay_model.day = TimeHelper::GetDays();
    trigger->GameDay_model.gameTime = 6;
    trigger->AddGameCount(0);
    auto* settlement = ui->ShowWindow(UIWindowType::Settlement_Page);
    ASSERT_NE(settlement, nullptr);
    env.Frame();
    env.Tap(settlement->gameObject()->Find("Panel/HomeButton"));
    ASSERT_TRUE(ui->GetWindowIsOpen(UIWindowType::RateAppWindow));
    BaseUIWindow* prompt = ui->FindWindow(UIWindowType::RateAppWindow);
    env.Frame(0.5);
    EXPECT_GT(DrawBoth("rate_" + Lang()).DistinctColours(), 8u);

    // Closing changes no counter and no flag.
    const std::string dayRecord = CommonDataManager::Instance().AdsModels();
    EventLogger::Instance().ClearRecorded();
    env.Tap(prompt->gameObject()->Find("Panel/CloseButton"));
    env.Frame(0.5);
    EXPECT_FALSE(ui->GetWindowIsOpen(UIWindowType::RateAppWindow));
    EXPECT_FALSE(trigger->goto_RateApp);
    EXPECT_EQ(trigger->GameDay_model.rateApp_time, 0);
    EXPECT_EQ(CommonDataManager::Instance().AdsModels(), dayRecord);
    EXPECT_EQ(RateEvents(), 0);
    EXPECT_EQ(BridgeCalls(*bridge, "OpenStorePage"), 0);

    // Rating: two "rate_us", the trip marked and counted, the store opened.
    ui->ShowWindow(UIWindowType::RateAppWindow);
    env.Frame();
    env.Tap(prompt->gameObject()->Find("Panel/RateButton"));
    EXPECT_FALSE(ui->GetWindowIsOpen(UIWindowType::RateAppWindow));
    EXPECT_EQ(RateEvents(), 2);
    EXPECT_TRUE(trigger->goto_RateApp);
    EXPECT_EQ(trigger->GameDay_model.rateApp_time, 1);
    EXPECT_NE(CommonDataManager::Instance().AdsModels().find("\"rateApp_time\":1"), std::string::npos)
        << CommonDataManager::Instance().AdsModels();
    EXPECT_EQ(BridgeCalls(*bridge, "OpenStorePage"), 1);
}

TEST_P(CheckInWindows, ConsentDialogOpensFromItsButtonAndEitherAnswerClosesIt) {
    StartupEnv env;
    DebugSettings::SetFlag(true);
    ASSERT_TRUE(env.LaunchToMain());
    LanguagesController::Instance()->ChangeLanguage(GetParam());
    auto* panel = UIManager::Instance()->ShowWindow(UIWindowType::GM_Page);
    ASSERT_NE(panel, nullptr);
    env.Frame();
    engine::GameObject* button = panel->gameObject()->Find("Panel/Consent");
    ASSERT_NE(button, nullptr);
    GDPRManager& gdpr = GDPRManager::Instance();

    struct Answer {
        const char* button;
        const char* logged;
    };
    for (const Answer& a : {Answer{"Panel/ConfirmButton", "GdprManagerOnOnConfirm"},
                            Answer{"Panel/CancelButton", "GdprManagerOnOnCancel"}}) {
        SCOPED_TRACE(a.button);
        env.Tap(button);
        engine::GameObject* dialog = gdpr.gdprInstance();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(env.log.Contains(engine::LogLevel::Info, "GdprManagerOnOnShow"));
        env.Frame(0.5);
        if (std::string(a.button) == "Panel/ConfirmButton") {
            EXPECT_GT(DrawBoth("consent_" + Lang()).DistinctColours(), 8u);
            // The privacy link opens the address and leaves the dialog up.
            env.Tap(dialog->Find("Panel/PrivacyLink"));
            ASSERT_EQ(BridgeCalls(*bridge, "OpenUrl"), 1);
            EXPECT_EQ(bridge->Calls().back().args.at(0), Demo::PrivacyUrl());
            EXPECT_EQ(gdpr.gdprInstance(), dialog);
        }
        const size_t before = env.log.Count(engine::LogLevel::Info, a.logged);
        env.Tap(dialog->Find(a.button));
        EXPECT_EQ(env.log.Count(engine::LogLevel::Info, a.logged), before + 1);
        EXPECT_EQ(gdpr.gdprInstance(), nullptr);
        env.Frame();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, CheckInWindows, ::testing::Values("English", "ChineseSimplified"));

}  // namespace
