// The settings and language windows in the booted game: opened from the home window's button
// and the play page's, and drawn in English and in simplified Chinese at 540x960 and 1080x1920
// (settings_*.png in the build folder, for a person to look at).
#include <gtest/gtest.h>

#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "framework/events/Messenger.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/types/Messages.h"
#include "tests/app/StartupTestSupport.h"
#include "tests/app/UiPicture.h"

namespace {

using startuptest::StartupEnv;
using startuptest::WindowChild;

// Paints the windows as they stand into an offscreen target of w by h and saves that as a PNG. It
// runs no frame of the game itself, so a call right after uipicture::Draw pictures the same moment
// at another size.
void DrawAt(int w, int h, const std::string& file) {
    auto p = engine::render::Painter::CreateOffscreen(w, h);
    p->Clear(engine::Color(0, 0, 0, 1));
    engine::render::DrawUi(*p, engine::render::Letterbox::Fit(w, h));
    p->Present();
    p->SavePng(std::string(GAME_BINARY_DIR) + "/" + file + ".png");
}

// The parameter is the language name. It goes both to ChangeLanguage and into the picture names,
// so the runs do not overwrite each other's files: "English" gives settings_English_1080.png.
class SettingsWindowsTest : public ::testing::TestWithParam<const char*> {};

// One walk through nested windows, where each step needs the state the step before left. Widgets
// are found by their path in the window and not by their text, so the same taps work in both
// languages.
TEST_P(SettingsWindowsTest, OpenFromHomeAndDrawnInTheLanguage) {
    StartupEnv env;
    ASSERT_TRUE(env.LaunchToMain());
    env.RunUntil([] { return UIManager::Instance()->GetWindowIsOpen(UIWindowType::Home_Page); });
    // The start-up popups of a first launch are not what this test looks at.
    UIManager::Instance()->CloseAllPopUpWindow();
    env.Frame();
    const std::string lang = GetParam();
    // Switched while home is already open but before settings is, so the settings window is opened
    // with the language in place.
    LanguagesController::Instance()->ChangeLanguage(lang);
    env.Tap(WindowChild(UIWindowType::Home_Page, "SettingButton"));
    ASSERT_TRUE(UIManager::Instance()->GetWindowIsOpen(UIWindowType::Setting_Page));
    // The condition never holds, so this runs to its limit of 30 instead of stopping early.
    env.RunUntil([] { return false; }, 30);  // the opening animation
    auto shot = uipicture::Draw("settings_" + lang);
    EXPECT_GT(shot.DistinctColours(), 8u) << "not a blank picture";
    DrawAt(1080, 1920, "settings_" + lang + "_1080");

    env.Tap(WindowChild(UIWindowType::Setting_Page, "Panel/background/LanguageButton"));
    ASSERT_TRUE(UIManager::Instance()->GetWindowIsOpen(UIWindowType::Language_Page));
    env.RunUntil([] { return false; }, 30);
    EXPECT_GT(uipicture::Draw("settings_language_" + lang).DistinctColours(), 8u);
    DrawAt(1080, 1920, "settings_language_" + lang + "_1080");

    // Closing the language window must uncover the settings window, which the following taps need
    // open.
    env.Tap(WindowChild(UIWindowType::Language_Page, "Panel/CloseButton"));
    EXPECT_TRUE(UIManager::Instance()->GetWindowIsOpen(UIWindowType::Setting_Page));
    env.Tap(WindowChild(UIWindowType::Setting_Page, "Panel/background/ChangePicButton"));
    env.RunUntil([] { return false; }, 10);
    uipicture::Draw("settings_avatars_" + lang);
    EXPECT_TRUE(
        WindowChild(UIWindowType::Setting_Page, "Panel/background/ChangeIconPanel")->activeInHierarchy());
    // The dim backdrop above the frame of avatars closes the panel.
    engine::InputBackend::PointerDown(0, {540, 1700});
    // The press gets a frame of its own. With the release set before any frame ran, the UI would
    // have no frame in which the pointer is down.
    env.Frame();
    engine::InputBackend::PointerUp(0, {540, 1700});
    env.Frame();
    EXPECT_FALSE(
        WindowChild(UIWindowType::Setting_Page, "Panel/background/ChangeIconPanel")->activeInHierarchy());
    // Tapped once the avatar panel is gone, so its backdrop no longer lies over the window.
    env.Tap(WindowChild(UIWindowType::Setting_Page, "Panel/background/ChangeNameButton"));
    EXPECT_TRUE(
        WindowChild(UIWindowType::Setting_Page, "Panel/background/ChangeNamePanel")->activeInHierarchy());
    env.RunUntil([] { return false; }, 10);
    uipicture::Draw("settings_name_" + lang);
}

TEST(SettingsFromPlayPage, TheSettingButtonOfAPlayPageOpensSettings) {
    StartupEnv env;
    ASSERT_TRUE(env.LaunchToMain());
    UIManager::Instance()->CloseAllPopUpWindow();
    env.Frame();
    auto* cat = LevelStyleManager::Instance();
    ASSERT_TRUE(cat->ShowLevelStyleWindow(GameType::FillGame));
    // The choice goes from game type to style to level, by messages in place of taps. The level
    // message carries only the number 1, so the style has to be chosen before it.
    Messenger<LevelStyle>::Broadcast<MessageDefines::On_SelectLevelStyle>(LevelStyle::Fill_Level_1);
    Messenger<int>::Broadcast<MessageDefines::StartPlayLevel>(1);
    env.Frame();
    ASSERT_TRUE(UIManager::Instance()->GetWindowIsOpen(UIWindowType::FillBlock_Play_Page));
    env.Tap(WindowChild(UIWindowType::FillBlock_Play_Page, "TopBar/SettingButton"));
    EXPECT_TRUE(UIManager::Instance()->GetWindowIsOpen(UIWindowType::Setting_Page));
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsWindowsTest, ::testing::Values("English", "ChineseSimplified"));

}  // namespace
