// The hit-line page's level-skip button on the game's windows and assets, reached as a player
// reaches it (home, the card, the first style, level 1): with no ad it only shows the no-ads
// toast, in English and in simplified Chinese (pictures adskip_toast_<language>.png in the build
// folder); with a video watched to its end the level is finished as solved.
#include <gtest/gtest.h>

#include "ads/RegisterAds.h"
#include "framework/l10n/LanguagesController.h"
#include "modes/line/hitline/HitLineController.h"
#include "modes/line/hitline/RegisterHitLineMode.h"
#include "tests/ads/AdTestKit.h"
#include "tests/app/SessionWalk.h"
#include "tests/app/UiPicture.h"
#include "tests/levels/LevelsTestSupport.h"

namespace {

struct LanguageCase {
    const char* language;
    const char* toast;
    const char* label;
};

class AdSkipSession : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(AdSkipSession, TheSkipButtonShowsTheToastWithoutAnAdAndSkipsWithOne) {
    levelstest::CatalogueEnv c{""};
    fwtest::RecordedDeviceServices device;
    RegisterHitLineMode();
    RegisterAds();
    LanguagesController::Instance()->ChangeLanguage(GetParam().language);
    adtest::VendaKit ads;
    sessiontest::WalkToLevelOne(c, GameType::RollingGame, UIWindowType::HitLine_Page,
                                std::string("adskip_") + GetParam().language);
    if (HasFatalFailure()) return;
    UIManager& ui = *c.env.manager;
    auto& driver = c.env.ui;
    const std::string skip = c.env.PathOf(UIWindowType::HitLine_Page, "Tools/SkipButton");
    driver.Seconds(1.1);
    EXPECT_EQ(driver.TextOf(skip + "/Label"), GetParam().label);

    ASSERT_TRUE(driver.Tap(skip));
    ASSERT_TRUE(ui.GetWindowIsOpen(UIWindowType::Lock_Page));
    EXPECT_EQ(driver.TextOf(c.env.PathOf(UIWindowType::Lock_Page, "Panel/Text")), GetParam().toast);
    EXPECT_EQ(ads.Shows(), 0u);
    driver.Seconds(0.3);
    EXPECT_GT(uipicture::Draw(std::string("adskip_toast_") + GetParam().language).DistinctColours(), 8u);
    driver.Seconds(3);  // the toast goes by itself

    ads.Ready(true);
    driver.Seconds(1.1);
    auto* board = driver.Get<HitLineController>(c.env.PathOf(UIWindowType::HitLine_Page, "Board"));
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(driver.Tap(skip));
    EXPECT_EQ(ads.Shows(), 1u);
    driver.Seconds(1.5);
    EXPECT_TRUE(ui.GetWindowIsOpen(UIWindowType::Settlement_Page));
    LanguagesController::Instance()->ChangeLanguage("English");
}

INSTANTIATE_TEST_SUITE_P(
    Languages, AdSkipSession,
    ::testing::Values(LanguageCase{"English", "No video available right now, please try again later.",
                                   "Skip"},
                      LanguageCase{"ChineseSimplified", "暂时没有可观看的视频，请稍后再试。", "跳过"}),
    [](const auto& info) { return std::string(info.param.language); });

}  // namespace
