// The roll-ball page as shipped: level 1 of the first style started from the grid with the
// tutorial's hand, tile 6 swiped up, the ball rolled along the track, the settlement shown and the
// level stored. Pictures of each step go to the build folder.
#include <gtest/gtest.h>

#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/events/Messenger.h"
#include "modes/block/rollball/RegisterRollBallMode.h"
#include "modes/block/rollball/RollBallController.h"
#include "tests/modes/line/support/LinePageEnv.h"

namespace {

class RollBallPage : public ::testing::Test {
protected:
    linepage::LinePageEnv page{UIWindowType::RollBall_Page, GameType::RollBall, &RegisterRollBallMode};
    std::string Tile(int id) const { return page.Page("Board/Tiles/" + std::to_string(id)); }
    static constexpr int kW = linepage::LinePageEnv::kW;
};

TEST_F(RollBallPage, TheFirstLevelIsPlayedBySwipingTileSixUpToTheSettlement) {
    page.StartFromGrid(LevelStyle::RollBall_Level_1, 1);
    ASSERT_TRUE(page.Open(UIWindowType::RollBall_Page));
    auto& ui = page.env.ui;
    auto* board = ui.Get<RollBallController>(page.Page("Board"));
    ASSERT_TRUE(board->rules().Playable());
    EXPECT_TRUE(board->rules().needNewbieTip());
    EXPECT_TRUE(ui.IsActive(page.Page("Guide"))) << "the tutorial's hand";
    // The hand's fingertip, at its top, points at tile 6.
    const engine::Rect hand = ui.WorldRectOf(page.Page("Guide"));
    const engine::Rect tile6 = ui.WorldRectOf(Tile(6));
    EXPECT_TRUE(tile6.Contains({hand.x + hand.width / 2, hand.yMax() - 10}));
    const auto start = page.Picture("rollball_page_start");
    // The start terminal's plate, a loose tile's maple face and the tray of the empty cell differ.
    const auto plate = page.At(start, ui.CenterOf(Tile(0)) + engine::Vector2{0, 80});
    const auto maple = page.At(start, ui.CenterOf(Tile(4)) + engine::Vector2{0, 80});
    const auto tray = page.At(start, ui.CenterOf(Tile(4)) + engine::Vector2{-313, 0});
    EXPECT_NE(plate, maple);
    EXPECT_NE(maple, tray);

    // Tile 4 could slide left, but the tutorial lets only tile 6 move.
    ui.Swipe(ui.CenterOf(Tile(4)), ui.CenterOf(Tile(4)) + engine::Vector2{-250, 0});
    ui.Seconds(0.3);
    EXPECT_EQ(board->rules().PosOf(4), 4);

    const engine::Vector2 from = ui.CenterOf(Tile(6));
    ui.Swipe(from, from + engine::Vector2{0, 250});
    ui.Seconds(0.2);
    EXPECT_EQ(board->rules().PosOf(6), 3);
    EXPECT_TRUE(board->rules().isOver());
    EXPECT_FALSE(ui.IsActive(page.Page("Guide"))) << "closed on the win";
    EXPECT_TRUE(board->BallRolling());
    page.Picture("rollball_page_rolling");

    ui.Seconds(1.5);
    EXPECT_FALSE(board->BallRolling());
    EXPECT_TRUE(page.Open(UIWindowType::Settlement_Page));
    EXPECT_EQ(engine::PlayerPrefs::GetString("RollBall_Level_1"), R"({"m_keys":[1],"m_values":[0]})");
    page.Picture("rollball_page_settlement");
}

TEST_F(RollBallPage, TheLargestLevelIsReadableAtBothScreenSizes) {
    // The last level of the last style, 7 x 7, started as the grid would once it is open.
    page.cat().playType = PlayType::Normal;
    page.cat().gameType = GameType::RollBall;
    page.cat().currentLevelStyle = LevelStyle::RollBall__Level_12;
    page.cat().GetCurrentLevelIndexManager()->StartPlayLevel(30);
    page.env.ui.Frame();
    ASSERT_TRUE(page.Open(UIWindowType::RollBall_Page));
    auto& ui = page.env.ui;
    auto* board = ui.Get<RollBallController>(page.Page("Board"));
    ASSERT_EQ(board->rules().width(), 7);
    EXPECT_FALSE(ui.IsActive(page.Page("Guide"))) << "no tutorial beyond the first level";
    Messenger<>::Broadcast<MessageDefines::OnUseTipItem>();
    ui.Frame();
    page.Picture("rollball_page_largest");
    using namespace engine::render;
    auto big = Painter::CreateOffscreen(1080, 1920);
    big->Clear(engine::Color(0, 0, 0, 1));
    DrawUi(*big, Letterbox::Fit(1080, 1920));
    big->Present();
    big->SavePng(std::string(GAME_BINARY_DIR) + "/rollball_page_largest_1080.png");
    // A tile is some 134 units wide: 67 pixels on the small screen.
    EXPECT_GT(
        ui.WorldRectOf(page.Page("Board/Tiles/" + std::to_string(board->rules().TileIds().front()))).width *
            kW / 1080.f,
        60.f);
}

}  // namespace
