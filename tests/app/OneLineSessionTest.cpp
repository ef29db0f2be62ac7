// A session on the game's windows and assets: from home, the one-stroke card, its first style and
// level 1 of the grid, drawn on the one-stroke page to the settlement. The pictures of each step
// are kept in the build folder (onestroke_session_*.png) for a person to look at.
#include <gtest/gtest.h>

#include "levels/LevelsComponents.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/home/GameWindowBeginningQueuer.h"
#include "levels/home/StartWindow.h"
#include "levels/select/LevelIndexWindow.h"
#include "levels/select/LevelStyleWindow.h"
#include "levels/types/GameTypeInfo.h"
#include "modes/line/onestroke/OneLineBlockManager.h"
#include "modes/line/onestroke/OneLineLevelManager.h"
#include "modes/line/onestroke/RegisterOneLineMode.h"
#include "tests/app/UiPicture.h"
#include "tests/levels/LevelsTestSupport.h"

using namespace engine;

namespace {

TEST(OneLineSession, HomeToTheSettlementOfTheFirstLevel) {
    StartWindow::isFirstShow() = true;
    levelstest::CatalogueEnv c{""};
    fwtest::RecordedDeviceServices device;
    RegisterLevelsComponents();
    RegisterOneLineMode();
    GameTypeInfo::Init();
    GameWindowBeginningQueuer::Hooks().SwitchEventSystems = [](bool) {};
    ASSERT_EQ(c.env.LoadAndWait(), 1);
    ASSERT_EQ(c.LoadAndWait(), 1);
    UIManager& ui = *c.env.manager;
    auto& driver = c.env.ui;
    GameWindowBeginningQueuer::Instance();
    ui.ShowWindow(UIWindowType::BackGround_Page);
    auto* home = ui.ShowWindow<StartWindow>(UIWindowType::Home_Page);
    ASSERT_NE(home, nullptr);
    driver.Frame(2);
    EXPECT_GT(uipicture::Draw("onestroke_session_home").DistinctColours(), 8u);

    auto* card = home->GetGameButton(GameType::OneLineGame);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(driver.Tap(card->_button->gameObject()));
    driver.Seconds(1);
    ASSERT_TRUE(ui.GetWindowIsOpen(UIWindowType::LevelStyle_Page));
    EXPECT_GT(uipicture::Draw("onestroke_session_styles").DistinctColours(), 8u);

    auto* styles = ui.GetUIWindow<LevelStyleWindow>(UIWindowType::LevelStyle_Page);
    ASSERT_TRUE(driver.Tap(styles->GetContentChild(0)));
    driver.Seconds(1);
    ASSERT_TRUE(ui.GetWindowIsOpen(UIWindowType::LevelIndex_Page));
    EXPECT_GT(uipicture::Draw("onestroke_session_grid").DistinctColours(), 8u);

    auto* grid = ui.GetUIWindow<LevelIndexWindow>(UIWindowType::LevelIndex_Page);
    ASSERT_TRUE(driver.Tap(grid->GetChild(0)));
    driver.Seconds(1);
    ASSERT_TRUE(ui.GetWindowIsOpen(UIWindowType::OneLine_Page));
    auto* list = dynamic_cast<OneLineLevelManager*>(c.catalogue().GetCurrentLevelIndexManager());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->style, LevelStyle::Oneline_Level_1);
    EXPECT_EQ(list->GetCurrentLevel(), 1);

    // The stroke: a drag over the first segment, then a tap on each further point.
    const std::string board = c.env.PathOf(UIWindowType::OneLine_Page, "OneLineBoard");
    auto point = [&](int i) { return driver.CenterOf(board + "/Points/" + std::to_string(i)); };
    const auto& path = list->gameInfo[0].bestPath;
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
