// The language window, opened from the settings window's button: each button applies its
// language, marks it and is stored; closing returns to settings in the new language.
#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/l10n/LanguagesController.h"
#include "tests/levels/home/HomeTestSupport.h"

namespace {

// Drives the language window with taps and checks the traces of a choice: the controller's
// language type, the stored text and the mark beside the button. The fixture shows the home window
// and counts the change announcements; OpenLanguages then walks from home through settings, so it
// has to run before a path built by L is tapped. One test goes through the six languages, the
// other leaves the window by its close button and by the back key.
class LanguageWindowTest : public ::testing::Test {
protected:
    LanguageWindowTest() {
        env.ui().ShowWindow(UIWindowType::Home_Page);
        env.driver().Frame();
        Messenger<>::AddListener(MessageDefines::OnChangeLanguage,
                                 Messenger<>::Callback::Bind([this] { ++changes; }));
    }
    std::string L(const std::string& child) { return env.P(UIWindowType::Language_Page, "Panel/" + child); }
    void OpenLanguages() {
        ASSERT_TRUE(env.driver().Tap(env.P(UIWindowType::Home_Page, "SettingButton")));
        ASSERT_TRUE(env.driver().Tap(env.P(UIWindowType::Setting_Page, "Panel/background/LanguageButton")));
        ASSERT_TRUE(env.Open(UIWindowType::Language_Page));
        ASSERT_FALSE(env.Open(UIWindowType::Setting_Page)) << "settings close when the languages open";
    }

    hometest::HomeEnv env;
    int changes = 0;
};

// The order matters: position i must equal the number of the language type, 0 for English up to 5
// for Korean. Each name serves both as the button's name and as the text stored under "Language".
const char* const kLanguages[] = {"English",  "ChineseSimplified", "ChineseTraditional",
                                  "Japanese", "Russian",           "Korean"};

TEST_F(LanguageWindowTest, EachButtonAppliesStoresAndMarksItsLanguage) {
    OpenLanguages();
    EXPECT_TRUE(env.driver().IsActive(L("English/Mark")));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(kLanguages[i]);
        const int before = changes;
        ASSERT_TRUE(env.driver().Tap(L(kLanguages[i])));
        EXPECT_EQ(static_cast<int>(LanguagesController::Instance()->GetLanguageType()), i);
        EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), kLanguages[i]);
        EXPECT_EQ(changes, before + 1);
        // Looks at six marks after each tap, so a mark left on the previous language fails as well
        // as a missing new one.
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(env.driver().IsActive(L(std::string(kLanguages[j]) + "/Mark")), i == j)
                << kLanguages[j];
    }
    // The current language again: applied and announced once more, the mark stays.
    const int before = changes;
    ASSERT_TRUE(env.driver().Tap(L("Korean")));
    EXPECT_EQ(changes, before + 1);
    EXPECT_TRUE(env.driver().IsActive(L("Korean/Mark")));
}

TEST_F(LanguageWindowTest, ClosingReturnsToSettingsInTheNewLanguage) {
    OpenLanguages();
    ASSERT_TRUE(env.driver().Tap(L("ChineseSimplified")));
    ASSERT_TRUE(env.driver().Tap(L("CloseButton")));
    EXPECT_FALSE(env.Open(UIWindowType::Language_Page));
    ASSERT_TRUE(env.Open(UIWindowType::Setting_Page));
    EXPECT_EQ(env.driver().TextOf(env.P(UIWindowType::Setting_Page, "Panel/Header/Title")), "设置");
    EXPECT_EQ(
        env.driver().TextOf(env.P(UIWindowType::Setting_Page, "Panel/background/FacebookButton/Panel/Text")),
        "登录");
    // The back key does the same as the close button.
    ASSERT_TRUE(env.driver().Tap(env.P(UIWindowType::Setting_Page, "Panel/background/LanguageButton")));
    // Without a listener the broadcast would reach nobody, so this is checked first. Settings must
    // then be open, not closed by the same key press.
    ASSERT_TRUE(Messenger<>::CheckListener(MessageDefines::OnClickSystemEscape));
    Messenger<>::Broadcast<MessageDefines::OnClickSystemEscape>();
    EXPECT_FALSE(env.Open(UIWindowType::Language_Page));
    EXPECT_TRUE(env.Open(UIWindowType::Setting_Page));
}

}  // namespace
