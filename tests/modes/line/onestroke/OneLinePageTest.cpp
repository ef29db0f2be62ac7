// The one-stroke page as shipped: the beginner hand on level 1 of the first style, and the
// largest figure with a tip. Pictures go to the build folder for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>

#include "modes/line/onestroke/OneLineBlockManager.h"
#include "modes/line/onestroke/RegisterOneLineMode.h"
#include "rewards/ItemManager.h"
#include "tests/modes/line/support/LinePageEnv.h"

namespace {

class OneLinePage : public ::testing::Test {
protected:
    std::string Point(int i) const { return page.Page("OneLineBoard/Points/" + std::to_string(i)); }
    OneLineBlockManager* Board() const {
        return page.env.ui.Get<OneLineBlockManager>(page.Page("OneLineBoard"));
    }
    linepage::LinePageEnv page{UIWindowType::OneLine_Page, GameType::OneLineGame, &RegisterOneLineMode};
};

// The hand shows the next segment of the solution: it starts on its first point and drags to
// the second.
TEST_F(OneLinePage, TheBeginnerHintHandDragsTheNextSegment) {
    page.StartFromGrid(LevelStyle::Oneline_Level_1, 1);
    ASSERT_TRUE(page.Open(UIWindowType::OneLine_Page));
    const std::vector<int>& path = Board()->rules().BestPath();
    ASSERT_GE(path.size(), 2u);
    const auto start = page.Picture("oneline_page_hint_hand");
    EXPECT_TRUE(page.HandAt(start, page.env.ui.CenterOf(Point(path[0]))));
    EXPECT_FALSE(page.HandAt(start, page.env.ui.CenterOf(Point(path[1]))));
    // The rest, the drag at 700 units a second (half a second at the least), into the rest at its end.
    const engine::Vector2 from = page.env.ui.CenterOf(Point(path[0])),
                          to = page.env.ui.CenterOf(Point(path[1]));
    page.env.ui.Seconds(0.4 + std::clamp((to - from).Magnitude() / 700.0, 0.5, 2.5) + 0.25);
    const auto later = page.Picture("oneline_page_hint_hand_later");
    EXPECT_TRUE(page.HandAt(later, page.env.ui.CenterOf(Point(path[1]))));
}

TEST_F(OneLinePage, TheLargestFigureTakesATip) {
    page.StartFromGrid(LevelStyle::Oneline_Level_10, 1);
    page.cat().GetCurrentLevelIndexManager()->StartPlayLevel(30);  // past what the grid opens
    page.env.ui.Frame();
    ASSERT_TRUE(page.Open(UIWindowType::OneLine_Page));
    ItemManager::Instance()->AddItemNoAnimation(1);  // a tip costs one hint item
    Messenger<>::Broadcast<MessageDefines::OnUseTipItem>();
    page.env.ui.Frame();
    const std::vector<int>& path = Board()->rules().BestPath();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(page.env.ui.IsActive(Point(path[0]) + "/Number")) << "the tip numbers the first points";
    page.Picture("oneline_page_largest_tip");
}

}  // namespace
