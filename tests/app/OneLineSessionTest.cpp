// A session on the game's windows and assets: from home, the one-stroke card, its first style and
// level 1 of the grid, drawn on the one-stroke page to the settlement. The pictures of each step
// are kept in the build folder (onestroke_session_*.png) for a person to look at.
#include <gtest/gtest.h>

#include "levels/catalogue/LevelStyleManager.h"
#include "levels/home/GameWindowBeginningQueuer.h"
#include "modes/line/onestroke/OneLineBlockManager.h"
#include "modes/line/onestroke/OneLineLevelManager.h"
#include "modes/line/onestroke/RegisterOneLineMode.h"
#include "tests/app/SessionWalk.h"
#include "tests/app/UiPicture.h"
#include "tests/levels/LevelsTestSupport.h"

using namespace engine;

namespace {

TEST(OneLineSession, HomeToTheSettlementOfTheFirstLevel) {
    levelstest::CatalogueEnv c{""};
    fwtest::RecordedDeviceServices device;
    RegisterOneLineMode();
    sessiontest::WalkToLevelOne(c, GameType::OneLineGame, UIWindowType::OneLine_Page, "onestroke_session");
    if (HasFatalFailure()) return;
    UIManager& ui = *c.env.manager;
    auto& driver = c.env.ui;
    auto* list = dynamic_cast<OneLineLevelManager*>(c.catalogue().GetCurrentLevelIndexManager());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->style, LevelStyle::Oneline_Level_1);
    EXPECT_EQ(list->GetCurrentLevel(), 1);

    // The stroke: a drag over the first segment, then a tap on each further point.
    const std::string board = c.env.PathOf(UIWindowType::OneLine_Page, "OneLineBoard");
    auto point = [&](int i) { return driver.CenterOf(board + "/Points/" + std::to_string(i)); };
    ASSERT_NE(list->GetLevel(1), nullptr);
    const auto& path = list->GetLevel(1)->bestPath;
    const Vector2 a = point(path[0]), b = point(path[1]);
    driver.Drag({a, Vector2::Lerp(a, b, 0.5f), b + (b - a) * 0.1f});
    for (size_t i = 2; i < path.size(); ++i) {
        if (i + 1 == path.size()) {
            EXPECT_GT(uipicture::Draw("onestroke_session_play").DistinctColours(), 8u);
        }
        driver.Tap(board + "/Points/" + std::to_string(path[i]));
    }
    EXPECT_TRUE(driver.Get<OneLineBlockManager>(board)->rules().IsFinished());
    driver.Seconds(2);
    ASSERT_TRUE(ui.GetWindowIsOpen(UIWindowType::Settlement_Page));
    EXPECT_TRUE(list->GetFinishedDict().ContainsKey(1));
    EXPECT_GT(uipicture::Draw("onestroke_session_settlement").DistinctColours(), 8u);
    GameWindowBeginningQueuer::Hooks() = {};
}

}  // namespace
