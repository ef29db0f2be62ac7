// The escape page as shipped: level 1 of the first style started from the grid, the tutorial's
// hand over the vertical block, the block dragged out of the way by a finger, the escape block
// touched and out through the door, the settlement shown and the level stored. Pictures of the
// page at both screen sizes go to the build folder for a person to look at.
#include <gtest/gtest.h>

#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "modes/block/escape/EscapeManager.h"
#include "modes/block/escape/RegisterEscapeMode.h"
#include "tests/modes/line/support/LinePageEnv.h"

namespace {

using engine::Vector2;

class EscapePage : public ::testing::Test {
protected:
    std::string Block(int id) const {
        return page.Page("Board/PlayArea/EscapePlayArea/Block" + std::to_string(id));
    }
    // Draws the screen at `width` x `height`; answers its RGBA pixels.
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
    static bool Reddish(std::array<int, 3> c) { return c[0] > 180 && c[1] < 120 && c[2] < 140; }
    static bool Bluish(std::array<int, 3> c) { return c[2] > 180 && c[0] < 120; }

    linepage::LinePageEnv page{UIWindowType::Escape_page, GameType::EscapeGame, &RegisterEscapeMode};
};

TEST_F(EscapePage, TheFirstLevelIsPlayedByAFingerToTheSettlement) {
    page.StartFromGrid(LevelStyle::Escape_Level_1, 1);
    ASSERT_TRUE(page.Open(UIWindowType::Escape_page));
    auto* board = page.env.ui.Get<EscapeManager>(page.Page("Board"));
    ASSERT_NE(board->Guidance(), nullptr);
    page.env.ui.Seconds(0.7);  // the hand half way down its drag
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        const auto px = Picture("escape_page_start_" + std::to_string(w), w, h);
        // The escape block red, the vertical block blue, each at its centre.
        // Off the escape block's arrow and the hand.
        EXPECT_TRUE(Reddish(At(px, w, h, page.env.ui.CenterOf(Block(0)) + Vector2{-100, -20})));
        EXPECT_TRUE(Bluish(At(px, w, h, page.env.ui.CenterOf(Block(1)) + Vector2{-60, 100})));
    }
    // Down one cell: the way to the door is open.
    const Vector2 from = page.env.ui.CenterOf(Block(1));
    page.env.ui.Drag({from, from + Vector2{0, -90}, from + Vector2{0, -180}});
    page.env.ui.Frame();
    EXPECT_EQ(board->rules().Block(1)->cells, (std::vector<int>{2, 7}));
    Picture("escape_page_open", 540, 960);
    ASSERT_TRUE(page.env.ui.Tap(Block(0)));
    page.env.ui.Seconds(0.3);
    Picture("escape_page_escaping", 540, 960);
    page.env.ui.Seconds(1.5);
    EXPECT_TRUE(page.Open(UIWindowType::Settlement_Page));
    EXPECT_EQ(engine::PlayerPrefs::GetString("Escape_Level_1"), R"({"m_keys":[1],"m_values":[0]})");
    Picture("escape_page_settlement", 540, 960);
}

// The largest boards of the hardest style, at both sizes: blocks, door and frame are drawn.
TEST_F(EscapePage, AHardLevelIsDrawnAtBothScreenSizes) {
    // Started as the cash challenge starts a level deep in a style: by the style's own list.
    page.cat().gameType = GameType::EscapeGame;
    page.cat().playType = PlayType::Normal;
    Messenger<LevelStyle>::Broadcast<MessageDefines::On_SelectLevelStyle>(LevelStyle::Escape_Level_12);
    page.cat().GetLevelIndexManager(LevelStyle::Escape_Level_12)->StartPlayLevel(30);
    page.env.ui.Frame();
    ASSERT_TRUE(page.Open(UIWindowType::Escape_page));
    auto* board = page.env.ui.Get<EscapeManager>(page.Page("Board"));
    ASSERT_TRUE(board->rules().Playable());
    EXPECT_EQ(board->Guidance(), nullptr);
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        const auto px = Picture("escape_page_hard_" + std::to_string(w), w, h);
        for (const auto& view : board->BlockViews()) {
            const auto* state = board->rules().Block(view->id());
            // Along the block, off its centre's sign.
            const float off = 0.6f * board->rules().ImageSize().x;
            const Vector2 along = state->IsHorizontal() ? Vector2{-off, 0} : Vector2{0, -off};
            const auto c = At(px, w, h, page.env.ui.CenterOf(view->gameObject()) + along);
            if (state->escape) {
                EXPECT_TRUE(Reddish(c)) << view->id();
            } else if (!state->IsHorizontal()) {
                EXPECT_TRUE(Bluish(c)) << view->id();
            }
        }
        const auto door = At(px, w, h, page.env.ui.CenterOf(board->Door()));
        EXPECT_GT(door[1], door[0]) << "the door is green: " << door[0] << "," << door[1] << "," << door[2]
                                    << " at " << page.env.ui.CenterOf(board->Door()).x << ","
                                    << page.env.ui.CenterOf(board->Door()).y;
    }
}

}  // namespace
