#pragma once
// The walk every mode's session starts with, on the game's windows and assets: home, the game
// type's card, its first style, level 1 of the grid. The pictures of each step are kept in the
// build folder (<prefix>_home.png, _styles, _grid) for a person to look at. The mode's register
// function has run before; callers check HasFatalFailure() after it.
#include <gtest/gtest.h>

#include <string>

#include "levels/LevelsComponents.h"
#include "levels/home/GameWindowBeginningQueuer.h"
#include "levels/home/StartWindow.h"
#include "levels/select/LevelIndexWindow.h"
#include "levels/select/LevelStyleWindow.h"
#include "levels/types/GameTypeInfo.h"
#include "rewards/RegisterRewards.h"
#include "tests/app/UiPicture.h"
#include "tests/levels/LevelsTestSupport.h"

namespace sessiontest {

inline void WalkToLevelOne(levelstest::CatalogueEnv& c, GameType type, UIWindowType page,
                           const std::string& prefix) {
    StartWindow::isFirstShow() = true;
    RegisterLevelsComponents();
    RegisterRewards();  // the pages' hint wallet and the settlement's reward popup, as in the game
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
    EXPECT_GT(uipicture::Draw(prefix + "_home").DistinctColours(), 8u);

    auto* card = home->GetGameButton(type);
    ASSERT_NE(card, nullptr);
    // A card out of view is brought in as a finger brings it: the list dragged up for a card
    // below the fold, down for one above it.
    auto onCard = [&] {
        const engine::GameObject* button = card->_button->gameObject();
        for (const engine::GameObject* hit = driver.HitAt(driver.CenterOf(button)); hit; hit = hit->parent())
            if (hit == button) return true;
        return false;
    };
    for (int swipe = 0; swipe < 4 && !onCard(); ++swipe) {
        if (driver.CenterOf(card->_button->gameObject()).y < 960)
            driver.Swipe({540, 500}, {540, 900}, 0.3);
        else
            driver.Swipe({540, 900}, {540, 500}, 0.3);
        driver.Seconds(1);
    }
    ASSERT_TRUE(driver.Tap(card->_button->gameObject()));
    driver.Seconds(1);
    ASSERT_TRUE(ui.GetWindowIsOpen(UIWindowType::LevelStyle_Page));
    EXPECT_GT(uipicture::Draw(prefix + "_styles").DistinctColours(), 8u);

    auto* styles = ui.GetUIWindow<LevelStyleWindow>(UIWindowType::LevelStyle_Page);
    ASSERT_TRUE(driver.Tap(styles->GetContentChild(0)));
    driver.Seconds(1);
    ASSERT_TRUE(ui.GetWindowIsOpen(UIWindowType::LevelIndex_Page));
    EXPECT_GT(uipicture::Draw(prefix + "_grid").DistinctColours(), 8u);

    auto* grid = ui.GetUIWindow<LevelIndexWindow>(UIWindowType::LevelIndex_Page);
    ASSERT_TRUE(driver.Tap(grid->GetChild(0)));
    driver.Seconds(1);
    ASSERT_TRUE(ui.GetWindowIsOpen(page));
}

}  // namespace sessiontest
