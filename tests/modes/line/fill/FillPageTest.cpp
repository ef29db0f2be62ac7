// The fill page as shipped: level 1 of the first style started from the grid, the beginner hand
// shown, the path drawn by dragging along its answer, the settlement shown and the level stored.
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "modes/line/fill/FillManager.h"
#include "modes/line/fill/RegisterFillMode.h"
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

}  // namespace
