// The tutorial of a fresh install in the booted game, with the real game controller's gate: the
// session script's taps (tests/fixtures/app/sessions/tutorial_level1.txt) from the home window
// through the guided steps into level 1 of the hexagon mode, won; and a tutorial left half-way.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "analytics/EventLogger.h"
#include "app/headless/InputScript.h"
#include "app/headless/ScriptPlayer.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/tutorial/GuidanceUIPanel.h"
#include "tests/app/StartupTestSupport.h"

namespace {

using T = UIWindowType;

// Gives the tutorial events as "key/value" texts in the order they were recorded. StartupEnv
// clears the recorder when it is built, so events of an earlier test don't show up here.
std::vector<std::string> GuidanceSteps() {
    std::vector<std::string> steps;
    for (const auto& e : EventLogger::Instance().Recorded())
        if (e.eventName == "Guidance") steps.push_back(e.key + "/" + e.value);
    return steps;
}

TEST(TutorialSession, AFreshInstallIsLedIntoHexagonLevelOneAndWinsIt) {
    startuptest::StartupEnv env;
    // Must come before the launch: StartupEnv has stored 5, the value of a finished tutorial, and
    // the boot would read that.
    env.FreshInstall();
    ASSERT_TRUE(env.LaunchToMain());
    // LaunchToMain returns once the cash panel is open in "Main". The script's first tap is meant
    // for the home window, so that is waited for separately.
    ASSERT_TRUE(env.RunUntil(game::ReachedHome));

    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/tests/fixtures/app/sessions/tutorial_level1.txt");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const headless::ParsedScript script = headless::ParseInputScript(text.str());
    EXPECT_TRUE(script.errors.empty());
    headless::ScriptPlayer player(*env.eng, startuptest::StartupEnv::kFrame,
                                  [](const std::string&) { return true; });
    ASSERT_TRUE(player.Play(script.steps));

    UIManager& ui = *UIManager::Instance();
    // The fallback of 1 differs from the expected 5, so a missing key fails the check.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameController::GUIDANCE, 1), 5);
    // Comparing the whole list also catches a step logged twice, left out or out of order.
    EXPECT_EQ(GuidanceSteps(),
              (std::vector<std::string>{"action/step1", "action/step2", "action/step3", "action/step4"}));
    EXPECT_EQ(LevelStyleManager::Instance()->gameType, GameType::SixFillGame);
    EXPECT_FALSE(ui.GetWindowIsOpen(T::Guidance_Page));
    EXPECT_TRUE(ui.GetWindowIsOpen(T::SixFill_Page));
    EXPECT_TRUE(ui.GetWindowIsOpen(T::Settlement_Page)) << "level 1 is won";
    engine::GameObject* events = GameController::Instance()->EventSystemObject();
    ASSERT_NE(events, nullptr);
    EXPECT_TRUE(events->activeSelf()) << "clicks are on again after the tutorial";
}

TEST(TutorialSession, AHalfDoneTutorialStartsAgainAtStepOne) {
    startuptest::StartupEnv env;
    // Replaces the 5 stored by StartupEnv, again before the boot reads it.
    engine::PlayerPrefs::SetInt(GameController::GUIDANCE, 3);
    ASSERT_TRUE(env.LaunchToMain());
    ASSERT_TRUE(env.RunUntil(game::ReachedHome));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameController::GUIDANCE, 1), 1);
    // Sixty frames of 1/60 s give the guidance window one second of game time to open.
    for (int i = 0; i < 60; ++i) env.Frame();
    auto* panel = UIManager::Instance()->GetUIWindow<GuidanceUIPanel>(T::Guidance_Page);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->m_nStep, 1);
    EXPECT_FALSE(UIManager::Instance()->GetWindowIsOpen(T::LastPlay_Page));
}

}  // namespace
