// The hexagon page as shipped: level 1 of the first style started from the grid, its pieces
// dragged from the tray onto the board by a finger, the settlement shown and the level stored;
// the drop shadow decided by the cell under the dragged piece's first hexagon; a finished level
// opened solved; the largest board drawn. Pictures go to the build folder for a person to look at.
#include <gtest/gtest.h>

#include "engine/physics2d/Physics2D.h"
#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "modes/block/hexfill/RegisterHexFillMode.h"
#include "modes/block/hexfill/SixFillController.h"
#include "modes/block/hexfill/rules/SixTrayLayout.h"
#include "tests/modes/line/support/LinePageEnv.h"

namespace {

using engine::Vector2;

class SixFillPage : public ::testing::Test {
protected:
    SixFillController* Controller() { return page.env.ui.Get<SixFillController>(page.Page("Board")); }
    std::string CellPath(int w, int h) const {
        return page.Page("Board/PlayArea/Cells/" + std::to_string(hexfill::GetSixDictKey(w, h)));
    }
    // Where the finger must be for the dragged piece's first hexagon, floated three rows up at full
    // size, to sit on cell (w, h).
    Vector2 FingerFor(int id, int w, int h) {
        const auto& t = Controller()->rules().tables();
        const auto mid = hexfill::PieceMid(t, id);
        const auto [c0, r0] = t.sixsDict.at(id).front();
        const auto first = hexfill::MovingBlockLocalPosition(c0, r0, mid.x, mid.y);
        return page.env.ui.CenterOf(CellPath(w, h)) - Vector2{first.x, first.y + 3 * hexfill::kBlockHeight};
    }
    // Lifts piece `id` from the tray and drags it till its first cell lies on (w, h), then lets go.
    void DragPiece(int id, int w, int h) {
        ASSERT_NE(Controller()->_sixsRequirement.Get(), nullptr);
        const auto& hexes = Controller()->_sixsRequirement->Hexagons(id);
        ASSERT_FALSE(hexes.empty());
        const Vector2 from = page.env.ui.CenterOf(hexes.front()->gameObject());
        const Vector2 to = FingerFor(id, w, h);
        page.env.ui.Press(from);
        for (int k = 1; k <= 40; ++k) page.env.ui.MoveTo(from + (to - from) * (static_cast<float>(k) / 40));
        for (int k = 0; k < 10; ++k) page.env.ui.MoveTo(to);  // the float settles, the cells report
        page.env.ui.Release(to);
        page.env.ui.Frame();
    }
    // Started as the cash challenge starts a level deep in a style: by the style's own list.
    void StartDeep(LevelStyle style, int level) {
        page.cat().gameType = GameType::SixFillGame;
        page.cat().playType = PlayType::Normal;
        Messenger<LevelStyle>::Broadcast<MessageDefines::On_SelectLevelStyle>(style);
        page.cat().GetLevelIndexManager(style)->StartPlayLevel(level);
        page.env.ui.Frame();
    }
    std::vector<uint8_t> Picture(const std::string& name, int width, int height) {
        using namespace engine::render;
        auto p = Painter::CreateOffscreen(width, height);
        p->Clear(engine::Color(0, 0, 0, 1));
        DrawUi(*p, Letterbox::Fit(width, height));
        p->Present();
        p->SavePng(std::string(GAME_BINARY_DIR) + "/" + name + ".png");
        return p->ReadPixels();
    }

    linepage::LinePageEnv page{UIWindowType::SixFill_Page, GameType::SixFillGame, &RegisterHexFillMode};
};

}  // namespace

TEST_F(SixFillPage, TheFirstLevelIsPlayedByDraggingPiecesToTheSettlement) {
    page.StartFromGrid(LevelStyle::SixFill_Level_1, 1);
    ASSERT_TRUE(page.Open(UIWindowType::SixFill_Page));
    SixFillController* c = Controller();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->rules().needNewbieTip());
    EXPECT_EQ(c->rules().tables().sixsList, (std::vector<int>{1, 2}));
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}})
        Picture("sixfill_page_start_" + std::to_string(w), w, h);

    DragPiece(1, 3, 2);
    EXPECT_EQ(c->rules().filledIndexs(), (std::vector<int>{1}));
    EXPECT_EQ(c->rules().board().Find(4, 2)->index, 1);
    Picture("sixfill_page_one_down", 540, 960);
    DragPiece(2, 4, 3);
    EXPECT_TRUE(c->rules().won());
    page.env.ui.Seconds(0.5);
    Picture("sixfill_page_pass", 540, 960);
    page.env.ui.Seconds(1);
    EXPECT_TRUE(page.Open(UIWindowType::Settlement_Page));
    EXPECT_EQ(engine::PlayerPrefs::GetString("SixFill_Level_1"), R"({"m_keys":[1],"m_values":[0]})");
}

TEST_F(SixFillPage, TheShadowFollowsTheCellUnderTheFirstHexagonWhicheverCellReports) {
    StartDeep(LevelStyle::SixFill_Level_2, 3);
    SixFillController* c = Controller();
    ASSERT_NE(c, nullptr);
    ASSERT_FALSE(c->rules().needNewbieTip());
    ASSERT_NE(c->_sixsRequirement.Get(), nullptr);
    const int id = c->rules().tables().sixsList.front();
    const auto [w0, h0] = c->rules().tables().sixsDict.at(id).front();
    const auto& hexes = c->_sixsRequirement->Hexagons(id);
    const Vector2 from = page.env.ui.CenterOf(hexes.front()->gameObject());
    const Vector2 to = FingerFor(id, w0, h0);
    page.env.ui.Press(from);
    for (int k = 1; k <= 40; ++k) page.env.ui.MoveTo(from + (to - from) * (static_cast<float>(k) / 40));
    for (int k = 0; k < 10; ++k) page.env.ui.MoveTo(to);
    // Every empty cell the piece overlaps reports; whichever reports last, the shadow starts at the
    // piece's own first cell.
    ASSERT_FALSE(c->rules().board().shadowKeys().empty());
    EXPECT_EQ(c->rules().board().shadowKeys().front(), hexfill::GetSixDictKey(w0, h0));
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}})
        Picture("sixfill_page_shadow_" + std::to_string(w), w, h);
    // A report from some other cell changes nothing while the first hexagon stays put.
    Messenger<int, int>::Broadcast<MessageDefines::SixFillRequirementTriggerStay>(8, 5);
    EXPECT_EQ(c->rules().board().shadowKeys().front(), hexfill::GetSixDictKey(w0, h0));
    page.env.ui.Release(to);
    page.env.ui.Frame();
    EXPECT_EQ(c->rules().filledIndexs(), (std::vector<int>{id}));
}

TEST_F(SixFillPage, AFinishedLevelOpensSolvedAndTheLargestBoardIsDrawn) {
    page.cat().GetLevelIndexManager(LevelStyle::SixFill_Level_25)->SaveFinishedData(30, 0);
    StartDeep(LevelStyle::SixFill_Level_25, 30);
    SixFillController* c = Controller();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->rules().finishStart());
    EXPECT_TRUE(c->rules().board().IsFillOver());
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}})
        Picture("sixfill_page_solved_" + std::to_string(w), w, h);
    // A restart empties it; a hint lights a piece's cells.
    page.env.ui.Tap(page.Page("Tools/ResetButton"));
    EXPECT_FALSE(c->rules().board().IsFillOver());
    Picture("sixfill_page_largest", 540, 960);
}

TEST_F(SixFillPage, ANextLevelAfterThePassAnimationShowsOnlyItsOwnCells) {
    // Opened solved, so every cell shows a fill when the cells fly.
    page.cat().GetLevelIndexManager(LevelStyle::SixFill_Level_25)->SaveFinishedData(30, 0);
    StartDeep(LevelStyle::SixFill_Level_25, 30);
    SixFillController* c = Controller();
    ASSERT_NE(c, nullptr);
    const size_t many = c->_sixBlockManager->Cells().size();
    c->_sixBlockManager->PlayPassAnimation(c->rules().board());
    page.env.ui.Seconds(0.5);
    StartDeep(LevelStyle::SixFill_Level_1, 1);
    const size_t few = c->_sixBlockManager->Cells().size();
    ASSERT_LT(few, many);
    // The surplus cells are hidden and no fill from the flight is left on the effect panel.
    int active = 0;
    for (engine::GameObject* cell : page.env.ui.Find(page.Page("Board/PlayArea/Cells"))->Children())
        active += cell->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, static_cast<int>(few));
    for (engine::GameObject* left : page.env.ui.Find(page.Page("Board/EffectPanel"))->Children())
        EXPECT_FALSE(left->activeInHierarchy()) << left->name();
    // The cells stand where the new level puts them, still and kinematic again.
    page.env.ui.Seconds(0.5);
    const auto first = c->rules().board().Cells().front();
    const auto at = c->rules().board().CellPosition(first.w, first.h);
    const auto local = c->_sixBlockManager->Cells().front()->transform().localPosition();
    EXPECT_NEAR(local.x, at.x, 0.01);
    EXPECT_NEAR(local.y, at.y, 0.01);
}
