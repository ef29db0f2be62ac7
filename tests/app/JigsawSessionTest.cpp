// A session on the game's windows and assets: from home, the tangram card, its first style and
// level 1 of the grid, the lesson played by a finger on the jigsaw page, pieces 3, 2, 1, 0 dragged
// from the tray onto their places, to the settlement. The pictures of each step are kept in the
// build folder (jigsaw_session_*.png) for a person to look at.
#include <gtest/gtest.h>

#include "levels/catalogue/LevelStyleManager.h"
#include "levels/home/GameWindowBeginningQueuer.h"
#include "modes/block/jigsaw/JigsawController.h"
#include "modes/block/jigsaw/JigsawLevelManager.h"
#include "modes/block/jigsaw/RegisterJigsawMode.h"
#include "tests/app/SessionWalk.h"
#include "tests/app/UiPicture.h"
#include "tests/levels/LevelsTestSupport.h"

using namespace engine;

namespace {

TEST(JigsawSession, HomeToTheSettlementOfTheLessonByAFinger) {
    levelstest::CatalogueEnv c{""};
    fwtest::RecordedDeviceServices device;
    RegisterJigsawMode();
    sessiontest::WalkToLevelOne(c, GameType::Jigsaw, UIWindowType::Jigsaw_Page, "jigsaw_session");
    if (HasFatalFailure()) return;
    UIManager& ui = *c.env.manager;
    auto& driver = c.env.ui;
    auto* list = dynamic_cast<JigsawLevelManager*>(c.catalogue().GetCurrentLevelIndexManager());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->style, LevelStyle::Jigsaw_Level_1);
    auto* board = driver.Get<JigsawController>(c.env.PathOf(UIWindowType::Jigsaw_Page, "Board"));
    ASSERT_TRUE(board->rules().Guided());
    const std::string hand = c.env.PathOf(UIWindowType::Jigsaw_Page, "Guide");
    EXPECT_TRUE(driver.IsActive(hand));
    EXPECT_GT(uipicture::Draw("jigsaw_session_start").DistinctColours(), 8u);

    int dropped = 0;
    for (int id : {3, 2, 1, 0}) {
        JigsawBlock* block = board->GetJigsawBlock(id);
        const Vector2 from = block->GetComponent<RectTransform>()->worldCenter();
        // The lesson's hand points at the piece it waits for.
        const Vector2 tip = driver.Find(hand)->GetComponent<RectTransform>()->transform().position();
        EXPECT_LT(Vector2::Distance(tip, from), 1.f) << id;
        const jigsaw::Piece* p = board->rules().GetPiece(id);
        const jigsaw::Vec2 at = p->putPosition + jigsaw::Vec2{p->mesh.size.x / 2, -100};
        const Vector2 to = board->_jigsawsPanel->transform().TransformPoint({at.x, at.y, 0});
        driver.Drag({from, (from + to) * 0.5f, to});
        driver.Frame();
        EXPECT_TRUE(board->rules().GetPiece(id)->isPutRight) << id;
        if (++dropped == 2) {
            EXPECT_GT(uipicture::Draw("jigsaw_session_half").DistinctColours(), 20u);
        }
    }
    EXPECT_EQ(device->vibrations.size(), 4u) << "one at each drop";
    driver.Seconds(2);
    ASSERT_TRUE(ui.GetWindowIsOpen(UIWindowType::Settlement_Page));
    EXPECT_TRUE(list->GetFinishedDict().ContainsKey(1));
    EXPECT_GT(uipicture::Draw("jigsaw_session_settlement").DistinctColours(), 8u);
    GameWindowBeginningQueuer::Hooks() = {};
}

}  // namespace
