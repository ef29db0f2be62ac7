// The one-stroke page on the game's assets: the first level of the first style, under its
// tutorial, drawn by a finger from the start to the settlement, which records the solve. The
// pictures are kept in the build folder (onestroke_*.png) for a person to look at.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "levels/LevelsComponents.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "modes/line/onestroke/OneLineBlock.h"
#include "modes/line/onestroke/OneLineBlockManager.h"
#include "modes/line/onestroke/OneLineLevelManager.h"
#include "modes/line/onestroke/RegisterOneLineMode.h"
#include "rewards/RegisterRewards.h"
#include "tests/app/UiPicture.h"
#include "tests/levels/LevelsTestSupport.h"

using namespace engine;

namespace {

using uipicture::Rgb;

TEST(OneLinePage, TheTutorialLevelIsDrawnToTheSettlement) {
    levelstest::CatalogueEnv c{""};
    fwtest::RecordedDeviceServices device;
    RegisterLevelsComponents();
    RegisterRewards();  // the page's hint wallet and the settlement's reward popup
    RegisterOneLineMode();
    ASSERT_EQ(c.env.LoadAndWait(), 1);
    ASSERT_EQ(c.LoadAndWait(), 1);
    auto& catalogue = c.catalogue();
    auto* list =
        dynamic_cast<OneLineLevelManager*>(catalogue.GetLevelIndexManager(LevelStyle::Oneline_Level_1));
    ASSERT_NE(list, nullptr);
    catalogue.gameType = GameType::OneLineGame;
    catalogue.playType = PlayType::Normal;
    catalogue.currentLevelStyle = LevelStyle::Oneline_Level_1;
    c.env.manager->ShowWindow(UIWindowType::BackGround_Page);
    catalogue.StartPlayLevel(1);
    c.env.ui.Frame(2);
    ASSERT_TRUE(c.env.manager->GetWindowIsOpen(UIWindowType::OneLine_Page));

    const std::string board = c.env.PathOf(UIWindowType::OneLine_Page, "OneLineBoard");
    auto point = [&](int i) { return c.env.ui.CenterOf(board + "/Points/" + std::to_string(i)); };
    ASSERT_NE(list->GetLevel(1), nullptr);
    const onestroke::OneLineLevelModel& level = *list->GetLevel(1);
    // The hand shows the first step.
    auto* hand = c.env.ui.Get<Animator>(c.env.PathOf(UIWindowType::OneLine_Page, "Guide"));
    EXPECT_TRUE(hand->isActiveAndEnabled());
    auto tutorial = uipicture::Draw("onestroke_tutorial");
    EXPECT_GT(tutorial.DistinctColours(), 8u) << "not a blank picture";
    const Rgb undrawn = tutorial.At(point(0));

    // A first touch away from point 0 is ignored; a drag from 0 past 1 draws the first segment,
    // taps the rest in the solution's order.
    c.env.ui.Tap(board + "/Points/2");
    auto* rules = &c.env.ui.Get<OneLineBlockManager>(board)->rules();
    EXPECT_EQ(rules->CurrClickPoint(), -1);
    const Vector2 a = point(level.bestPath[0]), b = point(level.bestPath[1]);
    c.env.ui.Drag({a, Vector2::Lerp(a, b, 0.5f), b + (b - a) * 0.1f});
    ASSERT_EQ(rules->PathLine().size(), 1u);
    for (size_t i = 2; i + 1 < level.bestPath.size(); ++i)
        c.env.ui.Tap(board + "/Points/" + std::to_string(level.bestPath[i]));
    auto drawing = uipicture::Draw("onestroke_drawing");
    const Rgb drawn = drawing.At(point(0));
    EXPECT_GT(
        std::abs(drawn[0] - undrawn[0]) + std::abs(drawn[1] - undrawn[1]) + std::abs(drawn[2] - undrawn[2]),
        60)
        << "a visited point in the stroke colour";

    c.env.ui.Tap(board + "/Points/" + std::to_string(level.bestPath.back()));
    ASSERT_TRUE(rules->IsFinished());
    c.env.ui.Seconds(2.0);
    EXPECT_TRUE(c.env.manager->GetWindowIsOpen(UIWindowType::Settlement_Page));
    EXPECT_TRUE(list->GetFinishedDict().ContainsKey(1));
    EXPECT_GT(uipicture::Draw("onestroke_settlement").DistinctColours(), 8u);
}

}  // namespace
