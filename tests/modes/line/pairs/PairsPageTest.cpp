// The pairs page as shipped: level 1 of the first style started from the grid, solved by
// dragging its four lines, the settlement shown and the best move count stored.
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "modes/line/pairs/RegisterPairsMode.h"
#include "modes/line/pairs/SquareBlockManager.h"
#include "rewards/ItemManager.h"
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

// Level 1 of the first style teaches: the hand points at the first pair's terminal, then drags
// along that pair's line; once the pair is drawn it moves on to the next one.
TEST_F(PairsPage, TheBeginnerHintHandShowsThePairToDraw) {
    page.StartFromGrid(LevelStyle::Line_Style_1, 1);
    ASSERT_TRUE(page.Open(UIWindowType::SquareBlock_Play_Page));
    const auto start = page.Picture("pairs_page_hint_hand");
    // The first pair in the level: 1,0,5,10,15,16,17,12.
    EXPECT_TRUE(page.HandAt(start, page.env.ui.CenterOf(page.Cell(1))));
    EXPECT_FALSE(page.HandAt(start, page.env.ui.CenterOf(page.Cell(12))));
    // A rest, then 7 steps of 188 units at 700 a second: the hand rests on the other terminal.
    page.env.ui.Seconds(0.4 + 2.1);
    const auto later = page.Picture("pairs_page_hint_hand_later");
    EXPECT_FALSE(page.HandAt(later, page.env.ui.CenterOf(page.Cell(1))));
    EXPECT_TRUE(page.HandAt(later, page.env.ui.CenterOf(page.Cell(12))));
    page.Drag({1, 0, 5, 10, 15, 16, 17, 12});
    const auto next = page.Picture("pairs_page_hint_hand_next");
    EXPECT_TRUE(page.HandAt(next, page.env.ui.CenterOf(page.Cell(3)))) << "the second pair: 3,2,7,6,11";
    EXPECT_FALSE(page.HandAt(next, page.env.ui.CenterOf(page.Cell(12))));
}

// The largest board (12 x 12, 14 pairs) with a tip: its picture is kept for a person to look at;
// the tip joins one pair.
TEST_F(PairsPage, TheLargestLevelTakesATip) {
    page.StartFromGrid(LevelStyle::Line_Style_10, 1);
    page.cat().GetCurrentLevelIndexManager()->StartPlayLevel(30);  // past what the grid opens
    page.env.ui.Frame();
    ASSERT_TRUE(page.Open(UIWindowType::SquareBlock_Play_Page));
    const std::string before = Score("Flows");
    EXPECT_EQ(before.substr(0, 2), "0/");
    ItemManager::Instance()->AddItemNoAnimation(1);  // a tip costs one hint item
    Messenger<>::Broadcast<MessageDefines::OnUseTipItem>();
    page.env.ui.Seconds(1.0);
    EXPECT_EQ(Score("Flows"), "1/" + before.substr(2));
    page.Picture("pairs_page_largest_tip");
}

}  // namespace
