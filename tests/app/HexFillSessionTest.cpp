// A session on the game's windows and assets: from home, the hexagon card (first on the list), its
// first style and level 1 of the grid, played by a finger dragging each piece from the tray onto
// the board, to the settlement. The pictures of each step are kept in the build folder
// (hexfill_session_*.png) for a person to look at.
#include <gtest/gtest.h>

#include "levels/catalogue/LevelStyleManager.h"
#include "modes/block/hexfill/RegisterHexFillMode.h"
#include "modes/block/hexfill/SixFillController.h"
#include "modes/block/hexfill/SixFillLevelManager.h"
#include "modes/block/hexfill/rules/SixTrayLayout.h"
#include "tests/app/SessionWalk.h"
#include "tests/app/UiPicture.h"
#include "tests/levels/LevelsTestSupport.h"

using namespace engine;

namespace {

TEST(HexFillSession, HomeToTheSettlementOfTheFirstLevelByDraggingPieces) {
    levelstest::CatalogueEnv c{""};
    fwtest::RecordedDeviceServices device;
    RegisterHexFillMode();
    sessiontest::WalkToLevelOne(c, GameType::SixFillGame, UIWindowType::SixFill_Page, "hexfill_session");
    if (HasFatalFailure()) return;
    UIManager& ui = *c.env.manager;
    auto& driver = c.env.ui;
    auto* list = dynamic_cast<SixFillLevelManager*>(c.catalogue().GetCurrentLevelIndexManager());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->style, LevelStyle::SixFill_Level_1);
    auto* board = driver.Get<SixFillController>(c.env.PathOf(UIWindowType::SixFill_Page, "Board"));
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->rules().needNewbieTip()) << "level 1 of the first style, never finished";
    EXPECT_GT(uipicture::Draw("hexfill_session_start").DistinctColours(), 8u);

    // Each piece in list order, its first cell onto its own place, as the tutorial asks.
    const auto& t = board->rules().tables();
    for (int id : t.sixsList) {
        const auto [w, h] = t.sixsDict.at(id).front();
        const auto mid = hexfill::PieceMid(t, id);
        const auto first = hexfill::MovingBlockLocalPosition(w, h, mid.x, mid.y);
        const std::string cell =
            c.env.PathOf(UIWindowType::SixFill_Page,
                         "Board/PlayArea/Cells/" + std::to_string(hexfill::GetSixDictKey(w, h)));
        const Vector2 to = driver.CenterOf(cell) - Vector2{first.x, first.y + 3 * hexfill::kBlockHeight};
        const Vector2 from = driver.CenterOf(board->_sixsRequirement->Hexagons(id).front()->gameObject());
        driver.Drag({from, to, to}, 30);
        driver.Frame();
    }
    EXPECT_TRUE(board->rules().won());
    driver.Seconds(1.5);
    EXPECT_TRUE(ui.GetWindowIsOpen(UIWindowType::Settlement_Page));
    EXPECT_GT(uipicture::Draw("hexfill_session_settlement").DistinctColours(), 8u);
}

}  // namespace
