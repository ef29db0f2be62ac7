// The fill page as shipped: level 1 of the first style started from the grid, the beginner hand
// shown, the path drawn by dragging along its answer, the settlement shown and the level stored.
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "modes/line/fill/FillManager.h"
#include "modes/line/fill/RegisterFillMode.h"
#include "rewards/ItemManager.h"
#include "tests/modes/line/support/LinePageEnv.h"

namespace {

class FillPage : public ::testing::Test {
protected:
    linepage::LinePageEnv page{UIWindowType::FillBlock_Play_Page, GameType::FillGame, &RegisterFillMode};
};

TEST_F(FillPage, TheFirstLevelIsPlayedByDraggingToTheSettlement) {
    page.StartFromGrid(LevelStyle::Fill_Level_1, 1);
    ASSERT_TRUE(page.Open(UIWindowType::FillBlock_Play_Page));
    EXPECT_TRUE(page.env.ui.IsActive(page.Page("Guide")));  // the beginner hand
    // 3,3,0;8;8,5,2,1,4,7,6,3,0: up the right column, down the middle one, up the left one.
    page.Drag({8, 5, 2});
    page.Drag({2, 1, 4, 7});
    const auto px = page.Picture("fill_page_path");
    page.Drag({7, 6, 3, 0});
    auto* board = page.env.ui.Get<FillManager>(page.Page("Board"));
    EXPECT_EQ(board->rules().paths(), (std::vector<int>{8, 5, 2, 1, 4, 7, 6, 3, 0}));
    // The path in its colour; a cell not reached yet in the cells' own.
    EXPECT_EQ(page.At(px, page.env.ui.CenterOf(page.Cell(5))), (std::array<int, 3>{255, 182, 72}));
    EXPECT_NE(page.At(px, page.env.ui.CenterOf(page.Cell(3))), (std::array<int, 3>{255, 182, 72}));

    page.env.ui.Seconds(1.0);
    EXPECT_TRUE(page.Open(UIWindowType::Settlement_Page));
    EXPECT_EQ(engine::PlayerPrefs::GetString("Fill_Level_1"), R"({"m_keys":[1],"m_values":[0]})");
    page.Picture("fill_page_settlement");
}

// The beginner hand drags from the start cell along the answer's first steps, and goes quiet
// while a finger draws.
TEST_F(FillPage, TheBeginnerHintHandDragsFromTheStartCell) {
    page.StartFromGrid(LevelStyle::Fill_Level_1, 1);
    ASSERT_TRUE(page.Open(UIWindowType::FillBlock_Play_Page));
    // 3,3,0;8;8,5,2,1,4,7,6,3,0: the start is cell 8.
    const auto start = page.Picture("fill_page_hint_hand");
    EXPECT_TRUE(page.HandAt(start, page.env.ui.CenterOf(page.Cell(8))));
    // A rest, then 5 steps of 180 units at 700 a second: the hand rests on the sixth cell.
    page.env.ui.Seconds(0.4 + 1.5);
    const auto later = page.Picture("fill_page_hint_hand_later");
    EXPECT_FALSE(page.HandAt(later, page.env.ui.CenterOf(page.Cell(8))));
    EXPECT_TRUE(page.HandAt(later, page.env.ui.CenterOf(page.Cell(7))));
}

// The largest board with a tip: the first cells of the answer are shown; its picture is kept for
// a person to look at.
TEST_F(FillPage, TheLargestLevelTakesATip) {
    page.StartFromGrid(LevelStyle::Fill_Level_20, 1);
    page.cat().GetCurrentLevelIndexManager()->StartPlayLevel(30);  // past what the grid opens
    page.env.ui.Frame();
    ASSERT_TRUE(page.Open(UIWindowType::FillBlock_Play_Page));
    auto* board = page.env.ui.Get<FillManager>(page.Page("Board"));
    EXPECT_TRUE(board->rules().tipedPath().empty());
    ItemManager::Instance()->AddItemNoAnimation(1);  // a tip costs one hint item
    Messenger<>::Broadcast<MessageDefines::OnUseTipItem>();
    page.env.ui.Frame();
    EXPECT_FALSE(board->rules().tipedPath().empty());
    page.Picture("fill_page_largest_tip");
}

}  // namespace
