// The jigsaw page as shipped: the lesson's level started from the grid and played by a finger,
// pieces 3, 2, 1, 0 dragged from the tray onto their places, a half-done board pictured with its
// textured pieces and the drop shadow, the settlement and the stored level; the page's undo,
// restart and hint; a level resource that cannot be read leaves the board empty.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "modes/block/jigsaw/JigsawController.h"
#include "modes/block/jigsaw/RegisterJigsawMode.h"
#include "tests/modes/line/support/LinePageEnv.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Vector2;
using jigsaw::JigsawBlockState;

class JigsawPage : public ::testing::Test {
protected:
    JigsawController* Board() { return page.env.ui.Get<JigsawController>(page.Page("Board")); }
    // A screen point inside piece `id`'s mesh: its first triangle's centre.
    Vector2 OnPiece(int id) {
        JigsawBlock* block = Board()->GetJigsawBlock(id);
        const auto& v = *block->Vertexs();
        const auto& t = (*block->Triangles())[0];
        const Vector2 local = (v[t[0]] + v[t[1]] + v[t[2]]) / 3.f;
        return block->transform().TransformPoint({local.x, local.y, 0});
    }
    // The screen point of a point of the pieces' panel.
    Vector2 Panel(jigsaw::Vec2 p) {
        return Board()->_jigsawsPanel->transform().TransformPoint({p.x, p.y, 0});
    }
    // The finger that holds piece `id` with its corner at its own place: the piece hangs 100 above
    // the finger, from the middle of its bottom edge.
    Vector2 FingerOnPlace(int id) {
        const jigsaw::Piece* p = Board()->rules().GetPiece(id);
        return Panel(p->putPosition + jigsaw::Vec2{p->mesh.size.x / 2, -100});
    }
    void DragHome(int id) {
        const Vector2 from = OnPiece(id), to = FingerOnPlace(id);
        page.env.ui.Drag({from, (from + to) * 0.5f, to});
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
    static std::array<int, 3> At(const std::vector<uint8_t>& px, int width, int height, Vector2 ref) {
        const Vector2 t = engine::render::Letterbox::Fit(width, height).ToTarget(ref);
        const size_t i =
            (static_cast<size_t>(t.y) * static_cast<size_t>(width) + static_cast<size_t>(t.x)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
    // Distinct colours of a square around a point: a picture has many, a plain fill one.
    static size_t Colours(const std::vector<uint8_t>& px, int width, int height, Vector2 ref, float half) {
        std::set<int> seen;
        for (float dx = -half; dx <= half; dx += 4)
            for (float dy = -half; dy <= half; dy += 4) {
                const auto c = At(px, width, height, ref + Vector2{dx, dy});
                seen.insert(c[0] << 16 | c[1] << 8 | c[2]);
            }
        return seen.size();
    }

    linepage::LinePageEnv page{UIWindowType::Jigsaw_Page, GameType::Jigsaw, &RegisterJigsawMode};
};

TEST_F(JigsawPage, TheLessonIsPlayedByAFingerToTheSettlement) {
    page.StartFromGrid(LevelStyle::Jigsaw_Level_1, 1);
    ASSERT_TRUE(page.Open(UIWindowType::Jigsaw_Page));
    JigsawController* board = Board();
    ASSERT_EQ(board->rules().Pieces().size(), 4u);
    EXPECT_TRUE(board->rules().Guided());
    EXPECT_NE(board->currentTexture()->path.find("Sprites/Jigsaw/pic_5"), std::string::npos)
        << "the lesson shows the fifth picture";
    // A piece out of turn does not move.
    const Vector2 from0 = OnPiece(0);
    page.env.ui.Drag({from0, FingerOnPlace(0)});
    EXPECT_EQ(board->rules().GetPiece(0)->state, JigsawBlockState::InDwonArea);
    DragHome(3);
    DragHome(2);
    EXPECT_TRUE(board->rules().GetPiece(3)->isPutRight);
    EXPECT_TRUE(board->rules().GetPiece(2)->isPutRight);
    // Half done: piece 1 held over its place, its shadow under it.
    const Vector2 from1 = OnPiece(1), to1 = FingerOnPlace(1);
    page.env.ui.Press(from1);
    page.env.ui.MoveTo(to1 + Vector2{20, 10});
    ASSERT_TRUE(board->rules().GetShadow().visible);
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        const auto px = Picture("jigsaw_page_half_" + std::to_string(w), w, h);
        // The placed pieces show the picture, the tray's pieces too.
        EXPECT_GT(Colours(px, w, h, OnPiece(3), 40), 6u);
        EXPECT_GT(Colours(px, w, h, OnPiece(0), 30), 4u);
        // The shadow tints the empty board at the place piece 1 will take, beside the lifted piece.
        const jigsaw::Piece* p1 = board->rules().GetPiece(1);
        const auto shadow = At(px, w, h, Panel(p1->putPosition + jigsaw::Vec2{6, 6}));
        const auto empty = At(px, w, h, Panel(board->rules().GetPiece(0)->putPosition + jigsaw::Vec2{6, 6}));
        EXPECT_NE(shadow, empty) << "the shadow shows";
    }
    page.env.ui.Release(to1);
    page.env.ui.Frame();
    EXPECT_TRUE(board->rules().GetPiece(1)->isPutRight);
    DragHome(0);
    EXPECT_TRUE(board->rules().Won());
    page.env.ui.Seconds(1.0);
    EXPECT_FALSE(page.Open(UIWindowType::Settlement_Page)) << "1.4 s after the win";
    page.env.ui.Seconds(0.6);
    EXPECT_TRUE(page.Open(UIWindowType::Settlement_Page));
    EXPECT_EQ(engine::PlayerPrefs::GetString("Jigsaw_Level_1"), R"({"m_keys":[1],"m_values":[0]})");
    Picture("jigsaw_page_settlement", 540, 960);
}

TEST_F(JigsawPage, UndoRestartAndHintThroughThePage) {
    // The second style's first level: no lesson.
    page.StartFromGrid(LevelStyle::Jigsaw_Level_2, 1);
    JigsawController* board = Board();
    ASSERT_FALSE(board->rules().Guided());
    const auto undo = page.Page("Tools/RestoreButton");
    DragHome(0);
    DragHome(1);
    EXPECT_EQ(board->rules().PuttedList(), (std::vector<int>{0, 1}));
    ASSERT_TRUE(page.env.ui.Tap(undo));
    EXPECT_EQ(board->rules().GetPiece(1)->state, JigsawBlockState::InDwonArea);
    ASSERT_TRUE(page.env.ui.Tap(page.Page("Tools/ResetButton")));
    EXPECT_EQ(board->rules().GetPiece(0)->state, JigsawBlockState::InDwonArea);
    EXPECT_TRUE(board->rules().PuttedList().empty());
    // A hint shows the first piece's place, twice two places.
    Messenger<>::Broadcast<MessageDefines::OnUseTipItem>();
    Messenger<>::Broadcast<MessageDefines::OnUseTipItem>();
    const auto tips = board->ShownTips();
    ASSERT_EQ(tips.size(), 2u);
    const Vector2 at = tips[0]->transform().TransformPoint({0, 0, 0});
    const Vector2 want = Panel(board->rules().GetPiece(0)->putPosition);
    EXPECT_NEAR(at.x, want.x, 0.01);
    EXPECT_NEAR(at.y, want.y, 0.01);
    Picture("jigsaw_page_hints", 540, 960);
}

TEST_F(JigsawPage, ALevelThatCannotBeReadLeavesTheBoardEmpty) {
    page.StartFromGrid(LevelStyle::Jigsaw_Level_1, 1);
    testsupport::LogCapture log;
    for (const char* name : {"../../Config/UIWindowConfig", "jigsaw_1/no_such_level"}) {
        Messenger<std::string>::Broadcast<MessageDefines::StartJigsaw>(name);
        EXPECT_TRUE(Board()->rules().Pieces().empty()) << name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the board stays empty")) << name;
        log.Clear();
    }
    // A release after it changes nothing and raises nothing.
    Messenger<>::Broadcast<MessageDefines::OnReleaseJigsawBlock>();
    EXPECT_FALSE(Board()->rules().Won());
}

// The largest level of the last style at both sizes: every movable piece waits in the tray, drawn
// (not the tray's colour at a point inside it), none under another.
TEST_F(JigsawPage, TheLargestLevelWaitsWholeInTheTrayAtBothScreenSizes) {
    page.cat().gameType = GameType::Jigsaw;
    page.cat().playType = PlayType::Normal;
    Messenger<LevelStyle>::Broadcast<MessageDefines::On_SelectLevelStyle>(LevelStyle::Jigsaw_Level_14);
    page.cat().GetLevelIndexManager(LevelStyle::Jigsaw_Level_14)->StartPlayLevel(30);
    page.env.ui.Frame();
    ASSERT_TRUE(page.Open(UIWindowType::Jigsaw_Page));
    JigsawController* board = Board();
    ASSERT_EQ(board->rules().Pieces().size(), 30u);
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        const auto px = Picture("jigsaw_page_largest_" + std::to_string(w), w, h);
        const auto tray = At(px, w, h, Panel({-510, -780}));
        for (const jigsaw::Piece& p : board->rules().Pieces()) {
            if (p.fixed) continue;
            EXPECT_EQ(p.state, JigsawBlockState::InDwonArea);
            EXPECT_NE(At(px, w, h, OnPiece(p.id)), tray) << "piece " << p.id;
            EXPECT_EQ(page.env.ui.HitAt(OnPiece(p.id)),
                      Board()->GetJigsawBlock(p.id)->_imageBlock->gameObject())
                << "piece " << p.id << " is on top where it is touched";
        }
    }
}

}  // namespace
