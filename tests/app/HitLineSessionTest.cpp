// A session on the game's windows and assets: from home, the hit-line card, its first style and
// level 1 of the grid, played by finger swipes on the hit-line page to the settlement. The
// pictures of each step are kept in the build folder (hitline_session_*.png) for a person to
// look at.
#include <gtest/gtest.h>

#include "ads/RegisterAds.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/home/GameWindowBeginningQueuer.h"
#include "modes/line/hitline/HitLineController.h"
#include "modes/line/hitline/HitLineLevelManager.h"
#include "modes/line/hitline/RegisterHitLineMode.h"
#include "modes/line/hitline/rules/HitLineSolver.h"
#include "tests/app/SessionWalk.h"
#include "tests/app/UiPicture.h"
#include "tests/levels/LevelsTestSupport.h"

using namespace engine;

namespace {

Vector2 Step(HitLineInputStatus dir) {
    switch (dir) {
        case HitLineInputStatus::UP:
            return {0, 1};
        case HitLineInputStatus::DOWN:
            return {0, -1};
        case HitLineInputStatus::LEFT:
            return {-1, 0};
        case HitLineInputStatus::RIGHT:
            break;
    }
    return {1, 0};
}

TEST(HitLineSession, HomeToTheSettlementOfTheFirstLevelBySwipes) {
    levelstest::CatalogueEnv c{""};
    fwtest::RecordedDeviceServices device;
    RegisterHitLineMode();
    RegisterAds();  // the page's level-skip button
    sessiontest::WalkToLevelOne(c, GameType::RollingGame, UIWindowType::HitLine_Page, "hitline_session");
    if (HasFatalFailure()) return;
    UIManager& ui = *c.env.manager;
    auto& driver = c.env.ui;
    auto* list = dynamic_cast<HitLineLevelManager*>(c.catalogue().GetCurrentLevelIndexManager());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->style, LevelStyle::Rolling_Level_1);
    EXPECT_EQ(list->GetCurrentLevel(), 1);
    const std::string boardPath = c.env.PathOf(UIWindowType::HitLine_Page, "Board");
    auto* board = driver.Get<HitLineController>(boardPath);
    ASSERT_NE(board->rules(), nullptr);
    EXPECT_TRUE(board->needNewbieTip()) << "level 1 of the first style, never finished";
    EXPECT_GT(uipicture::Draw("hitline_session_start").DistinctColours(), 8u);

    // The swipes of a win the search finds, each a finger drawn 150 units from the board's centre.
    ASSERT_NE(list->GetLevel(1), nullptr);
    const auto solved = hitline::Solve(*list->GetLevel(1));
    ASSERT_EQ(solved.outcome, hitline::SolveResult::Outcome::Solved);
    const Vector2 from = driver.CenterOf(boardPath);
    for (size_t i = 0; i < solved.swipes.size(); ++i) {
        const Vector2 to = from + Step(solved.swipes[i]) * 150;
        driver.Press(from);
        driver.Frame();
        driver.MoveTo(to);
        driver.Frame();
        driver.Release(to);
        driver.Seconds(0.4);
        if (i + 1 == solved.swipes.size() / 2) {
            EXPECT_GT(uipicture::Draw("hitline_session_play").DistinctColours(), 8u);
        }
    }
    EXPECT_FALSE(board->needNewbieTip()) << "a right swipe closed the hint";
    EXPECT_TRUE(board->rules()->Solved());
    EXPECT_EQ(device->vibrations.size(), solved.swipes.size()) << "one at the end of each slide";
    driver.Seconds(1);
    ASSERT_TRUE(ui.GetWindowIsOpen(UIWindowType::Settlement_Page));
    EXPECT_TRUE(list->GetFinishedDict().ContainsKey(1));
    EXPECT_GT(uipicture::Draw("hitline_session_settlement").DistinctColours(), 8u);
    GameWindowBeginningQueuer::Hooks() = {};
}

}  // namespace
