// The on-screen debug log in the booted game, opened from where a developer opens it: the home
// window's cheat button, then the cheat panel's debug button. And the panel's attribution button.
#include "analytics/AppsFlyerManager.h"
#include "app/game/GMHelper.h"
#include "app/game/ShowDebugInPhone.h"
#include "engine/platform/AppsFlyerSdk.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUILayout.h"
#include "framework/ui/ConstDefine.h"
#include "levels/home/StartWindow.h"
#include "tests/app/StartupTestSupport.h"

using startuptest::StartupEnv;

namespace {

class DebugLogViewerTest : public ::testing::Test {
protected:
    DebugLogViewerTest() {
        // Both members already exist when this body runs, but the game is launched only inside the
        // tests, so the controller finds this SDK when it starts.
        engine::platform::AppsFlyerSdk::SetInstance(sdk);
        AppsFlyerManager::Instance().Reload();  // this test's own, empty store
    }
    ~DebugLogViewerTest() override { engine::platform::AppsFlyerSdk::SetInstance(nullptr); }

    // Taps the home window's cheat button and returns the panel behind it, or null when the home
    // window, a visible button or the panel is not there. Callers assert on the result, so a
    // missing button ends the test instead of crashing it.
    GMHelper* OpenPanelFromHome() {
        auto* home = UIManager::Instance()->FindWindow(UIWindowType::Home_Page);
        if (!home) return nullptr;
        engine::GameObject* button = home->gameObject()->Find("GmButton");
        if (!button || !button->activeInHierarchy()) return nullptr;
        env.Tap(button);
        auto* panel = UIManager::Instance()->FindWindow(UIWindowType::GM_Page);
        return panel ? panel->GetComponent<GMHelper>() : nullptr;
    }

    std::shared_ptr<engine::platform::DesktopAppsFlyerSdk> sdk =
        std::make_shared<engine::platform::DesktopAppsFlyerSdk>();
    StartupEnv env;
};

TEST_F(DebugLogViewerTest, TheDebugButtonShowsTheLogLinesInTheirColours) {
    DebugSettings::SetFlag(true);
    ASSERT_TRUE(env.LaunchToMain());
    GMHelper* helper = OpenPanelFromHome();
    ASSERT_NE(helper, nullptr);
    engine::GameObject* viewer = GameController::Instance()->DebugViewer();
    ASSERT_NE(viewer, nullptr);
    auto* lines = viewer->GetComponent<ShowDebugInPhone>();
    ASSERT_NE(lines, nullptr);

    // The warning goes in before the error, so with the newest line on top the error is label 0
    // and the warning is label 1.
    engine::Log::Warning("probe: a warning line");
    engine::Log::Error("probe: an error line");
    env.log.Contains("probe: an error line");
    env.Tap(helper->debugButton->gameObject());
    ASSERT_TRUE(viewer->activeInHierarchy());
    env.Frame();
    auto* layer = viewer->GetComponent<engine::Canvas>();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->overrideSorting());
    EXPECT_GT(layer->sortingOrder(), ConstDefine::MAX_UIDEPTH) << "over every window";

    auto shown = lines->area->ShownLabels();
    // An assert, since the checks below index the first two labels.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0]->text(), "probe: an error line") << "newest on top";
    EXPECT_EQ(shown[0]->color(), ShowDebugInPhone::ColorOf(engine::LogLevel::Error));
    EXPECT_EQ(shown[0]->fontSize(), logdata::FONT_SIZE);
    EXPECT_EQ(shown[1]->text(), "probe: a warning line");
    EXPECT_EQ(shown[1]->color(), ShowDebugInPhone::ColorOf(engine::LogLevel::Warning));
    bool sawStartup = false;
    // This searches the viewer's whole list of lines, not only the labels on screen. Comparing the
    // position with 0 accepts only a line that begins with the text.
    for (const auto& line : lines->Lines())
        sawStartup |= line.output.find("AppsFlyerTrackerCallbacks Use") == 0;
    EXPECT_TRUE(sawStartup) << "lines from before the viewer was shown are kept";

    engine::Log::Info("probe: plain");
    env.Frame();
    EXPECT_EQ(lines->area->ShownLabels()[0]->text(), "probe: plain");
    EXPECT_EQ(lines->area->ShownLabels()[0]->color(), ShowDebugInPhone::ColorOf(engine::LogLevel::Info));

    // The same button works as a toggle: the second tap hides the viewer it opened.
    env.Tap(helper->debugButton->gameObject());
    EXPECT_FALSE(viewer->activeSelf());
}

TEST_F(DebugLogViewerTest, TheAttributionButtonDeliversOrganicThenACampaign) {
    DebugSettings::SetFlag(true);
    ASSERT_TRUE(env.LaunchToMain());
    GMHelper* helper = OpenPanelFromHome();
    ASSERT_NE(helper, nullptr);
    ASSERT_TRUE(sdk->Started()) << "the controller started the SDK";
    // The taps step through a sequence: the first delivers an organic install, the second a
    // campaign whose media source is "cheat_panel". A frame runs after each tap before the results
    // are read.
    env.Tap(helper->attributionButton->gameObject());
    env.Frame();
    EXPECT_EQ(AppsFlyerManager::Instance().MediaSource(), "Organic");
    EXPECT_EQ(helper->attributionText->text(), "Attribution: organic");
    EXPECT_TRUE(GameController::Instance()->appsFlyerSuccess);
    env.Tap(helper->attributionButton->gameObject());
    env.Frame();
    EXPECT_EQ(AppsFlyerManager::Instance().MediaSource(), "cheat_panel");
    EXPECT_EQ(helper->attributionText->text(), "Attribution: campaign");
}

}  // namespace
