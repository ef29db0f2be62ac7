// A session on the game's windows and assets: from home, the escape card, its first style and
// level 1 of the grid, played by a finger on the escape page to the settlement. The pictures of
// each step are kept in the build folder (escape_session_*.png) for a person to look at.
#include <gtest/gtest.h>

#include "levels/catalogue/LevelStyleManager.h"
#include "levels/home/GameWindowBeginningQueuer.h"
#include "modes/block/escape/EscapeLevelManager.h"
#include "modes/block/escape/EscapeManager.h"
#include "modes/block/escape/RegisterEscapeMode.h"
#include "modes/block/escape/rules/EscapeSolver.h"
#include "tests/app/SessionWalk.h"
#include "tests/app/UiPicture.h"
#include "tests/levels/LevelsTestSupport.h"

using namespace engine;

namespace {

TEST(EscapeSession, HomeToTheSettlementOfTheFirstLevelByAFinger) {
    levelstest::CatalogueEnv c{""};
    fwtest::RecordedDeviceServices device;
    RegisterEscapeMode();
    sessiontest::WalkToLevelOne(c, GameType::EscapeGame, UIWindowType::Escape_page, "escape_session");
    if (HasFatalFailure()) return;
    UIManager& ui = *c.env.manager;
    auto& driver = c.env.ui;
    auto* list = dynamic_cast<EscapeLevelManager*>(c.catalogue().GetCurrentLevelIndexManager());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->style, LevelStyle::Escape_Level_1);
    EXPECT_EQ(list->GetCurrentLevel(), 1);
    const std::string boardPath = c.env.PathOf(UIWindowType::Escape_page, "Board");
    auto* board = driver.Get<EscapeManager>(boardPath);
    ASSERT_TRUE(board->rules().Playable());
    EXPECT_NE(board->Guidance(), nullptr) << "level 1 of the first style, never finished";
    EXPECT_GT(uipicture::Draw("escape_session_start").DistinctColours(), 8u);

    // The way the solver finds, each slide a finger dragged along the block, then a tap on the
    // escape block.
    ASSERT_NE(list->GetLevel(1), nullptr);
    const escape::SolveResult solved = escape::Solve(*list->GetLevel(1));
    ASSERT_EQ(solved.outcome, escape::SolveResult::Outcome::Solved);
    const auto pitch = board->rules().Pitch();
    for (const escape::SlideMove& s : solved.slides) {
        const Vector2 from = driver.CenterOf(board->BlockView(s.block)->gameObject());
        const float n = static_cast<float>(s.cells);
        Vector2 by;
        switch (s.direction) {
            case escape::ENUM_DIRECTION::EM_UP:
                by = {0, n * pitch.y};
                break;
            case escape::ENUM_DIRECTION::EM_DOWN:
                by = {0, -n * pitch.y};
                break;
            case escape::ENUM_DIRECTION::EM_LEFT:
                by = {-n * pitch.x, 0};
                break;
            default:
                by = {n * pitch.x, 0};
        }
        driver.Drag({from, from + by * 0.5f, from + by});
        driver.Frame();
    }
    EXPECT_TRUE(board->rules().EscapeOpen());
    EXPECT_GT(uipicture::Draw("escape_session_open").DistinctColours(), 8u);
    for (const auto& view : board->BlockViews())
        if (board->rules().Block(view->id())->escape) {
            ASSERT_TRUE(driver.Tap(view->gameObject()));
        }
    EXPECT_EQ(board->Guidance(), nullptr);
    EXPECT_EQ(device->vibrations.size(), solved.slides.size()) << "one at each lift";
    driver.Seconds(2);
    ASSERT_TRUE(ui.GetWindowIsOpen(UIWindowType::Settlement_Page));
    EXPECT_TRUE(list->GetFinishedDict().ContainsKey(1));
    EXPECT_GT(uipicture::Draw("escape_session_settlement").DistinctColours(), 8u);
    GameWindowBeginningQueuer::Hooks() = {};
}

}  // namespace
