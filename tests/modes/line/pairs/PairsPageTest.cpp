// The pairs page as shipped: level 1 of the first style started from the grid, solved by
// dragging its four lines, the settlement shown and the best move count stored.
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "modes/line/pairs/RegisterPairsMode.h"
#include "modes/line/pairs/SquareBlockManager.h"
#include "tests/modes/line/support/LinePageEnv.h"

namespace {

class PairsPage : public ::testing::Test {
protected:
    std::string Score(const char* label) const {
        return page.env.ui.TextOf(page.Page("Score/" + std::string(label) + "Box/" + label));
    }
    linepage::LinePageEnv page{UIWindowType::SquareBlock_Play_Page, GameType::LineGame, &RegisterPairsMode};
};

TEST_F(PairsPage, TheFirstLevelIsPlayedByDraggingToTheSettlement) {
    page.StartFromGrid(LevelStyle::Line_Style_1, 1);
    ASSERT_TRUE(page.Open(UIWindowType::SquareBlock_Play_Page));
    EXPECT_EQ(Score("Flows"), "0/4");
    // 5,0,0,4;1,0,5,10,15,16,17,12;3,2,7,6,11;4,9,8,13,18;14,19,24,23,22,21,20
    page.Drag({1, 0, 5, 10, 15, 16, 17, 12});
    page.Drag({3, 2, 7, 6, 11});
    page.Drag({4, 9, 8, 13, 18});
    const auto px = page.Picture("pairs_page_three_lines");
    page.Drag({14, 19, 24, 23, 22, 21, 20});
    EXPECT_EQ(Score("Flows"), "4/4");
    EXPECT_EQ(Score("Moves"), "4");
    EXPECT_EQ(Score("Paint"), "100%");
    // A drawn line shows its pair's colour, an undrawn cell the board's.
    EXPECT_EQ(page.At(px, page.env.ui.CenterOf(page.Cell(10))), (std::array<int, 3>{255, 59, 48}));
    EXPECT_NE(page.At(px, page.env.ui.CenterOf(page.Cell(22))), (std::array<int, 3>{255, 59, 48}));

    page.env.ui.Seconds(1.0);
    EXPECT_TRUE(page.Open(UIWindowType::Settlement_Page));
    EXPECT_EQ(engine::PlayerPrefs::GetString("Line_Style_1"), R"({"m_keys":[1],"m_values":[4]})");
    page.Picture("pairs_page_settlement");
}

}  // namespace
