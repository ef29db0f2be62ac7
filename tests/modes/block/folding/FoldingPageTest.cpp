// The folding page as shipped: level 1 of the first style started from the grid teaches its two
// folds with the hand (right, then down; nothing else folds meanwhile), the second fold solves it,
// the settlement follows and the level is stored. Pictures at both sizes go to the build folder.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "modes/block/folding/FlodingManager.h"
#include "modes/block/folding/RegisterFoldingMode.h"
#include "tests/modes/line/support/LinePageEnv.h"

namespace {

using engine::Vector2;

class FoldingPage : public ::testing::Test {
protected:
    FlodingManager* Board() const { return page.env.ui.Get<FlodingManager>(page.Page("Board")); }
    Vector2 At(int id) const {
        return page.env.ui.CenterOf(page.Page("Board/FlodPlayArea/" + std::to_string(id)));
    }
    void Swipe(int id, Vector2 step) {
        page.env.ui.Swipe(At(id), At(id) + step * 300, 0.2);
        for (int i = 0; i < 120 && Board()->rules().Turning(); ++i) page.env.ui.Frame();
    }
    std::string HandState() const {
        engine::GameObject* hand = Board()->GuidanceObject();
        auto* animator = hand ? hand->GetComponent<engine::Animator>() : nullptr;
        return animator ? animator->CurrentStateName() : "";
    }
    // The screen at the size of a large phone too.
    void FullPicture(const std::string& name) {
        using namespace engine::render;
        auto p = Painter::CreateOffscreen(1080, 1920);
        p->Clear(engine::Color(0, 0, 0, 1));
        DrawUi(*p, Letterbox::Fit(1080, 1920));
        p->Present();
        p->SavePng(std::string(GAME_BINARY_DIR) + "/" + name + ".png");
    }

    linepage::LinePageEnv page{UIWindowType::FlodingLevel_page, GameType::FlodingGame, &RegisterFoldingMode};
};

TEST_F(FoldingPage, TheFirstLevelTeachesRightThenDownAndEndsOnTheSettlement) {
    page.StartFromGrid(LevelStyle::Floding_Level_1, 1);
    ASSERT_TRUE(page.Open(UIWindowType::FlodingLevel_page));
    ASSERT_TRUE(Board()->rules().InGuidance());
    ASSERT_NE(Board()->GuidanceObject(), nullptr);
    EXPECT_EQ(Board()->GuidanceObject()->parent(), page.env.ui.Find(page.Page()));
    EXPECT_EQ(HandState(), "Floding_Tip1");
    // The lesson's colour has the first look.
    EXPECT_EQ(Board()->DealtLooks()[0], 0);
    page.env.ui.Seconds(0.5);  // the hand on its way over the cell to fold
    const auto start = page.Picture("folding_page_lesson");
    FullPicture("folding_page_lesson_large");
    // The orange block on the top left, the grey cell it folds onto.
    EXPECT_EQ(page.At(start, At(0)), (std::array<int, 3>{255, 154, 31}));
    EXPECT_EQ(page.At(start, At(3)), (std::array<int, 3>{213, 218, 227}));

    Swipe(0, {0, -1});  // down first: the lesson waits for right
    EXPECT_TRUE(Board()->rules().Records().empty());
    Swipe(0, {1, 0});
    ASSERT_EQ(Board()->rules().Records().size(), 1u);
    EXPECT_EQ(HandState(), "Floding_Tip2");
    Messenger<>::Broadcast<MessageDefines::RestoreSquareBlocks>();  // undo waits too
    EXPECT_EQ(Board()->rules().Records().size(), 1u);
    page.env.ui.Seconds(0.3);
    page.Picture("folding_page_lesson_down");

    Swipe(1, {0, -1});
    EXPECT_TRUE(Board()->rules().Solved());
    page.env.ui.Frame();
    EXPECT_EQ(Board()->GuidanceObject(), nullptr);
    page.env.ui.Seconds(0.3);
    page.Picture("folding_page_won");
    page.env.ui.Seconds(0.7);
    EXPECT_TRUE(page.Open(UIWindowType::Settlement_Page));
    EXPECT_EQ(engine::PlayerPrefs::GetString("Floding_Level_1"), R"({"m_keys":[1],"m_values":[0]})");
    page.Picture("folding_page_settlement");
}

TEST_F(FoldingPage, ALargeLevelFitsTheBoardAndShowsEveryKindOfCell) {
    // Its level list starts it, as a contest would: the grid keeps it locked.
    page.cat().gameType = GameType::FlodingGame;
    page.cat().playType = PlayType::Normal;
    page.cat().currentLevelStyle = LevelStyle::Floding_Level_8;
    page.cat().GetLevelIndexManager(LevelStyle::Floding_Level_8)->StartPlayLevel(30);
    page.env.ui.Frame();
    ASSERT_TRUE(page.Open(UIWindowType::FlodingLevel_page));
    EXPECT_FALSE(Board()->rules().InGuidance());
    EXPECT_EQ(Board()->GuidanceObject(), nullptr);
    Messenger<>::Broadcast<MessageDefines::OnUseTipItem>();
    page.env.ui.Frame();
    const auto board = page.env.ui.WorldRectOf(page.Page("Board"));
    const auto frame = page.env.ui.WorldRectOf(page.Page("Board/Frame"));
    EXPECT_LE(frame.width, board.width + 80);
    EXPECT_LE(frame.height, board.height + 80);
    page.Picture("folding_page_largest_hint");
    FullPicture("folding_page_largest_hint_large");
}

}  // namespace
