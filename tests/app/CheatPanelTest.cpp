// The debug setting and the cheat panel: off by default, on by the flag or GAME_DEBUG=1, and
// then every button does what it says through the ordinary wallets.
#include <cstdlib>
#include <string>

#include "ads/AdMediationManager.h"
#include "ads/AdRewardManager.h"
#include "app/game/GMHelper.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/debug/Debugger.h"
#include "rewards/CashPanelWindow.h"
#include "rewards/GoldManager.h"
#include "rewards/ItemManager.h"
#include "tests/ads/AdTestKit.h"
#include "tests/app/StartupTestSupport.h"

using startuptest::StartupEnv;

namespace {

// Unset, empty and "0" are off without a word; "yes" and "1 " are off too, but with one warning
// that names GAME_DEBUG. The last case shows that a trailing space is not trimmed. Each case has
// its own log capture, so a warning from one is not counted in the next.
TEST(DebugSettingsTest, OnlyOneMeansOn) {
    struct Case {
        const char* value;
        bool on;
        bool warned;
    };
    const Case cases[] = {{nullptr, false, false}, {"", false, false},   {"0", false, false},
                          {"1", true, false},      {"yes", false, true}, {"1 ", false, true}};
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        EXPECT_EQ(DebugSettings::FromEnvironment(c.value), c.on);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "GAME_DEBUG"), c.warned ? 1u : 0u);
    }
}

// Gives null if the window cannot be shown, so callers assert on the result before they touch a
// button.
GMHelper* OpenPanel() {
    auto* window = UIManager::Instance()->ShowWindow(UIWindowType::GM_Page);
    return window ? window->GetComponent<GMHelper>() : nullptr;
}

// The panel still opens without the debug mode, and warns on opening, before a button is tapped.
// The wallets are read before that, so a change made by opening the panel would be noticed as well
// as one made by a tap.
TEST(CheatPanelTest, ByDefaultTheLogIsOffAndThePanelCheatsNothing) {
    StartupEnv env;
    ASSERT_TRUE(env.LaunchToMain());
    EXPECT_FALSE(DebugSettings::Enabled());
    EXPECT_FALSE(tarvolen::Debugger::IsLog()) << "the controller switched the log off";
    EXPECT_EQ(GameController::Instance()->DebugViewer(), nullptr);

    const int gold = GoldManager::Instance()->GetGold(), items = ItemManager::Instance()->GetItemCount();
    // A marker among the saved preferences: if it outlives the tap on the clear button, nothing
    // was wiped.
    engine::PlayerPrefs::SetString("probe", "x");
    GMHelper* helper = OpenPanel();
    ASSERT_NE(helper, nullptr);
    EXPECT_TRUE(env.log.Contains(engine::LogLevel::Warning, "the cheats work only in the debug mode"));
    env.Tap(helper->addGold99BButton->gameObject());
    env.Tap(helper->addItemButton->gameObject());
    env.Tap(helper->clearLocalDataButton->gameObject());
    EXPECT_EQ(GoldManager::Instance()->GetGold(), gold);
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), items);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("probe")) << "nothing was wiped";
}

// True turns the debug mode on by the flag, false by the environment variable; the same checks
// must pass either way.
class CheatPanelOnTest : public ::testing::TestWithParam<bool> {};

TEST_P(CheatPanelOnTest, EachButtonDoesItsCheat) {
    adtest::ResetAdNetworks();
    StartupEnv env;
    // The switch is set before the launch, because the log check that follows is about the state
    // the launch leaves.
    if (GetParam())
        DebugSettings::SetFlag(true);
    else
        setenv(DebugSettings::ENV, "1", 1);
    ASSERT_TRUE(env.LaunchToMain());
    EXPECT_TRUE(tarvolen::Debugger::IsLog());
    GMHelper* helper = OpenPanel();
    ASSERT_NE(helper, nullptr);
    GoldManager* gold = GoldManager::Instance();
    ItemManager* items = ItemManager::Instance();

    const int items0 = items->GetItemCount();
    env.Tap(helper->addItemButton->gameObject());
    EXPECT_EQ(items->GetItemCount(), items0 + 10);

    // The steps add up: 500 + 999,999 + 999,999,999 = 1,001,000,498 over the starting gold, which
    // fits an int as long as the start is below about 1.14 billion.
    const int gold0 = gold->GetGold();
    env.Tap(helper->addGold500Button->gameObject());
    EXPECT_EQ(gold->GetGold(), gold0 + 500);
    env.Tap(helper->addGold99MButton->gameObject());
    EXPECT_EQ(gold->GetGold(), gold0 + 500 + 999'999);
    env.Tap(helper->addGold99BButton->gameObject());
    EXPECT_EQ(gold->GetGold(), gold0 + 500 + 999'999 + 999'999'999);
    EXPECT_EQ(UIManager::Instance()
                  ->FindWindow(UIWindowType::CashPanel_Page)
                  ->GetComponent<CashPanelWindow>()
                  ->goldText->text(),
              CashPanelWindow::FormatNum(gold->GetGold()))
        << "the currency panel follows the wallet";

    // Both wallets go to zero, not back to the amounts they started with.
    env.Tap(helper->clearAllButton->gameObject());
    EXPECT_EQ(items->GetItemCount(), 0);
    EXPECT_EQ(gold->GetGold(), 0);

    engine::GameObject* viewer = GameController::Instance()->DebugViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->activeSelf());
    // Two taps, since the button is a toggle: the first shows the viewer, the second hides it.
    env.Tap(helper->debugButton->gameObject());
    EXPECT_TRUE(viewer->activeSelf());
    env.Tap(helper->debugButton->gameObject());
    EXPECT_FALSE(viewer->activeSelf());

    // The ad networks' stand-ins: ready or not, and how a show ends.
    AdRewardManager::Instance().Init();  // as the check-in does
    AdMediationManager* ads = AdMediationManager::Instance();
    // Five ticks of 0.25 make 1.25, a little over a second, so work done once a second gets its
    // turn.
    auto aSecond = [&] {
        for (int i = 0; i < 5; ++i) env.eng->Tick(0.25);
    };
    aSecond();
    EXPECT_FALSE(ads->IsCanShow());
    // The label changes with the tap, but whether a video can be shown is asked only after the
    // ticks.
    env.Tap(helper->adReadyButton->gameObject());
    EXPECT_EQ(helper->adReadyText->text(), "Ad: ready");
    aSecond();
    EXPECT_TRUE(ads->IsCanShow());
    std::vector<AdResult> results;
    // The result comes through a callback, so each show is followed by ticks that let it end. The
    // callback takes the result and ignores whatever else it is passed.
    auto show = [&] {
        ads->ShowVideo([&](AdResult r, auto&&...) { results.push_back(r); }, "test");
        aSecond();
    };
    show();
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::AD_SUCCESS}) << "by default a video is watched";
    env.Tap(helper->adResultButton->gameObject());
    EXPECT_EQ(helper->adResultText->text(), "Ad ends: cancel");
    show();
    env.Tap(helper->adResultButton->gameObject());
    EXPECT_EQ(helper->adResultText->text(), "Ad ends: never");
    show();
    // Three shows, two results: the one set to "never" must add nothing. Checking after the third
    // covers the cancel and the silence together.
    EXPECT_EQ(results, (std::vector<AdResult>{AdResult::AD_SUCCESS, AdResult::AD_CANCEL}));
    env.Tap(helper->adResultButton->gameObject());
    EXPECT_EQ(helper->adResultText->text(), "Ad ends: reward");
    env.Tap(helper->adReadyButton->gameObject());
    EXPECT_EQ(helper->adReadyText->text(), "Ad: none");
    aSecond();
    EXPECT_FALSE(ads->IsCanShow());

    engine::PlayerPrefs::SetString("probe", "x");
    env.Tap(helper->clearLocalDataButton->gameObject());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("probe"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("item"));
    {
        // A second store opened on the same folder sees what is on disk, where the checks above
        // ask the running game's own preferences.
        engine::PrefStore reread(env.prefsDir.Path());
        EXPECT_FALSE(reread.HasKey("probe")) << "the wipe is written at once";
    }

    env.Tap(
        UIManager::Instance()->FindWindow(UIWindowType::GM_Page)->gameObject()->Find("Panel/CloseButton"));
    EXPECT_FALSE(UIManager::Instance()->GetWindowIsOpen(UIWindowType::GM_Page));
}

// Names the runs Flag and Environment in place of 0 and 1.
INSTANTIATE_TEST_SUITE_P(FlagOrEnvironment, CheatPanelOnTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Flag" : "Environment"); });

}  // namespace
