// The hit-line page as shipped: the beginner hand on level 1 of the first style swipes right
// from the brush, and the paint keeps the shape's outline in sight. Pictures go to the build
// folder for a person to look at.
#include <gtest/gtest.h>

#include "ads/RegisterAds.h"
#include "modes/line/hitline/HitLineController.h"
#include "modes/line/hitline/RegisterHitLineMode.h"
#include "tests/modes/line/support/LinePageEnv.h"

namespace {

class HitLinePage : public ::testing::Test {
protected:
    HitLineController* Board() const { return page.env.ui.Get<HitLineController>(page.Page("Board")); }
    engine::Vector2 CellCentre(int index) const {
        HitLineBlock* cell = Board()->GetBlock(index);
        EXPECT_NE(cell, nullptr) << index;
        return cell ? page.env.ui.CenterOf(cell->gameObject()) : engine::Vector2{};
    }
    // The page's level-skip button asks the ad facade; registered before the page loads.
    struct Ads {
        Ads() { RegisterAds(); }
    } ads;
    linepage::LinePageEnv page{UIWindowType::HitLine_Page, GameType::RollingGame, &RegisterHitLineMode};
};

TEST_F(HitLinePage, TheBeginnerHintHandSwipesRightFromTheBrush) {
    page.StartFromGrid(LevelStyle::Rolling_Level_1, 1);
    ASSERT_TRUE(page.Open(UIWindowType::HitLine_Page));
    ASSERT_NE(Board()->rules(), nullptr);
    const engine::Vector2 brush = CellCentre(Board()->rules()->brushLocal());
    const auto start = page.Picture("hitline_page_hint_hand");
    EXPECT_TRUE(page.HandAt(start, brush));
    // The swipe of 300 units takes half a second; in the rest at its end the hand is to the right.
    page.env.ui.Seconds(0.4 + 0.5 + 0.25);
    const auto later = page.Picture("hitline_page_hint_hand_later");
    EXPECT_FALSE(page.HandAt(later, brush));
    EXPECT_TRUE(page.HandAt(later, brush + engine::Vector2{300, 0}));
}

// The paint runs over the cells, and the shape's outline stays drawn above it.
TEST_F(HitLinePage, TheOutlineShowsOverThePaint) {
    page.StartFromGrid(LevelStyle::Rolling_Level_1, 1);
    ASSERT_TRUE(page.Open(UIWindowType::HitLine_Page));
    const int start = Board()->rules()->brushLocal();
    const engine::Vector2 centre = CellCentre(start);
    // Level 1 starts at the bottom left; a swipe up paints the left column.
    page.env.ui.Drag({{540, 860}, {540, 1010}});
    page.env.ui.Seconds(0.6);
    ASSERT_EQ(Board()->rules()->paintedblocks().size() > 1, true);
    const auto px = page.Picture("hitline_page_painted");
    // The left edge piece of the start cell, 46 units from its centre, in the outline's colour.
    EXPECT_EQ(page.At(px, centre + engine::Vector2{-46, 0}), (std::array<int, 3>{0x4A, 0x3A, 0x2C}));
}

}  // namespace
