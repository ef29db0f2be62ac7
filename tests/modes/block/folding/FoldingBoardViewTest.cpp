// The folding board on its shipped page, on the headless engine: cells laid out from a level, a
// touch and a swipe fold a group with its copies turning across the fold line, the looks dealt,
// the hint marks, the undo button, the dead-end toast, the cover, the win animation and the
// settlement.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/events/MessageSignatures.h"
#include "framework/ui/LockPageWindow.h"
#include "modes/block/folding/FlodingManager.h"
#include "modes/block/folding/RegisterFoldingMode.h"
#include "modes/block/folding/rules/FlodingLayout.h"
#include "modes/block/folding/rules/FlodingLevelText.h"
#include "modes/block/folding/rules/FlodingLooks.h"
#include "rewards/ItemManager.h"
#include "tests/modes/line/support/LinePageEnv.h"

namespace {

using K = MessageDefines;
using engine::Vector2;

folding::FlodingLevelModel Level(const std::string& line) {
    auto file = folding::ParseLevelFile(line, "test");
    EXPECT_TRUE(file.errors.empty()) << line;
    return file.levels.at(0).value();
}

class FoldingBoardView : public ::testing::Test {
protected:
    FoldingBoardView() {
        // A style past the first: its levels teach nothing.
        page.cat().playType = PlayType::Normal;
        page.cat().gameType = GameType::FlodingGame;
        page.cat().currentLevelStyle = LevelStyle::Floding_Level_2;
        UIManager::Instance()->ShowWindow(UIWindowType::FlodingLevel_page);
        Messenger<bool>::AddListener<K::SwitchRestoreSquareBlocksButton>(
            Messenger<bool>::Callback::Bind([this](bool on) { undo.push_back(on); }));
        Messenger<int>::AddListener<K::OnFinishLevel>(
            Messenger<int>::Callback::Bind([this](int value) { finished.push_back(value); }));
    }
    void Start(const std::string& line) {
        Messenger<folding::FlodingLevelModel>::Broadcast<K::StartFlodingGame>(Level(line));
        page.env.ui.Frame();
    }
    FlodingManager* Board() const { return page.env.ui.Get<FlodingManager>(page.Page("Board")); }
    std::string Cell(int id) const { return page.Page("Board/FlodPlayArea/" + std::to_string(id)); }
    Vector2 At(int id) const { return page.env.ui.CenterOf(Cell(id) + "/Image"); }
    // Touch the cell and draw the finger `length` units along `step` over a few frames.
    void Swipe(int id, Vector2 step, float length = 200) {
        auto& ui = page.env.ui;
        const Vector2 from = At(id);
        ui.Press(from);
        ui.Frame();
        for (int i = 1; i <= 4; ++i) {
            ui.MoveTo(from + step * (length * static_cast<float>(i) / 4));
            ui.Frame();
        }
        ui.Release(from + step * length);
        ui.Frame();
    }
    void EndTurn() {
        for (int i = 0; i < 120 && Board()->rules().Turning(); ++i) page.env.ui.Frame();
    }
    engine::SpritePtr SpriteOf(int id) const {
        return page.env.ui.Get<engine::Image>(Cell(id) + "/Image")->sprite();
    }
    engine::SpritePtr SetSprite(int set, bool tip) const {
        const auto& look = folding::kLookSets[static_cast<size_t>(set)];
        return engine::Sprites::Load(std::string(tip ? look.m_TipSprite : look.m_OrigalSprite));
    }

    linepage::LinePageEnv page{UIWindowType::FlodingLevel_page, GameType::FlodingGame, &RegisterFoldingMode};
    std::vector<bool> undo;
    std::vector<int> finished;
    static constexpr Vector2 kRight{1, 0}, kLeft{-1, 0}, kUp{0, 1}, kDown{0, -1};
};

TEST_F(FoldingBoardView, ALevelLaysOutItsCellsCentredAndKeepsOnlyEnclosedBricks) {
    // A brick in the middle of the shape and one on its edge.
    Start("3,3,R#R_t#R_t#R_t#Nil#R_t#Nil#R_t#R_t");
    EXPECT_TRUE(page.env.ui.IsActive(Cell(4)));
    EXPECT_EQ(page.env.ui.Find(Cell(6)), nullptr);
    EXPECT_EQ(SpriteOf(4), engine::Sprites::Load(std::string(folding::kNilSprite)));
    EXPECT_EQ(SpriteOf(1), engine::Sprites::Load(std::string(folding::kGraySprite)));
    // The grid is centred on the board: the middle cell on its centre, the corners mirrored.
    const Vector2 centre = page.env.ui.CenterOf(page.Page("Board"));
    EXPECT_NEAR(At(4).x, centre.x, 0.5);
    EXPECT_NEAR(At(4).y, centre.y, 0.5);
    EXPECT_NEAR(At(0).x + At(8).x, 2 * centre.x, 0.5);
    EXPECT_NEAR(At(0).y + At(8).y, 2 * centre.y, 0.5);
    const auto fit = folding::FitPlayArea(1000, 940, 3, 3, 512);
    EXPECT_NEAR(At(1).x - At(0).x, 512 * fit.scale, 0.5);
    // The frame fits round the grid, the turning area draws last.
    const auto frame = page.env.ui.WorldRectOf(page.Page("Board/Frame"));
    EXPECT_NEAR(frame.width, 3 * 512 * fit.scale + 72, 0.5);
    auto* area = page.env.ui.Find(page.Page("Board/FlodPlayArea"));
    EXPECT_EQ(area->GetChild(area->ChildCount() - 1)->name(), "RotateArea");
}

TEST_F(FoldingBoardView, AStartWithoutALevelIsLoggedAndLeavesTheBoardEmpty) {
    Start("1,2,R#R_t");
    Messenger<folding::FlodingLevelModel>::Broadcast<K::StartFlodingGame>(folding::FlodingLevelModel{});
    page.env.ui.Frame();
    EXPECT_TRUE(page.env.log.Contains(engine::LogLevel::Error, "折叠游戏关卡信息为NULL"));
    EXPECT_EQ(page.env.ui.Find(Cell(0)), nullptr);
    EXPECT_FALSE(Board()->rules().Playable());
    // The page's keys find nothing to do.
    for (auto key : {K::ResetSquareBlocks, K::RestoreSquareBlocks, K::OnUseTipItem})
        Messenger<>::Broadcast(key);
    page.env.ui.Frame();
    EXPECT_EQ(undo.back(), false);
}

TEST_F(FoldingBoardView, ATouchAndASwipeTurnTheGroupOverOntoTheGreyCells) {
    Start("1,3,R#R_t#R_t");
    const Vector2 target = At(1);
    Swipe(0, kRight);
    auto* board = Board();
    ASSERT_TRUE(board->rules().Turning());
    EXPECT_EQ(board->TurningCopies(), 1u);
    const std::string copy = page.Page("Board/FlodPlayArea/RotateArea/Turning_0");
    ASSERT_TRUE(page.env.ui.IsActive(copy));
    EXPECT_EQ(board->rules().ColorNameAt(1), "Gray");
    // Near its end the copy lies over the cell it lands on, seen from the front.
    while (board->rules().TurnAngle() < 170) page.env.ui.Frame();
    const auto rect = page.env.ui.WorldRectOf(copy + "/Image");
    EXPECT_NEAR(rect.x + rect.width / 2, target.x, 20);
    EXPECT_NEAR(rect.y + rect.height / 2, target.y, 2);
    EXPECT_GT(rect.width, 400 * folding::FitPlayArea(1000, 940, 1, 3, 512).scale);
    // And it is drawn there, in the group's colour.
    const auto px = page.Picture("folding_turn_right");
    EXPECT_EQ(page.At(px, target), page.At(px, At(0)));
    EndTurn();
    EXPECT_EQ(board->TurningCopies(), 0u);
    EXPECT_EQ(page.env.ui.Find(page.Page("Board/FlodPlayArea/RotateArea"))->ChildCount(), 0);
    EXPECT_EQ(board->rules().ColorNameAt(1), "R");
    EXPECT_EQ(SpriteOf(1), SpriteOf(0));
    EXPECT_EQ(undo, (std::vector<bool>{false, true}));
    // The last grey cell is out of reach: the toast says so, in the player's language.
    ASSERT_TRUE(page.Open(UIWindowType::Lock_Page));
    EXPECT_EQ(page.env.ui.TextOf(page.env.PathOf(UIWindowType::Lock_Page, "Panel/Text")),
              LanguagesController::Instance()->GetTermTranslation("FlodingMove"));
}

TEST_F(FoldingBoardView, AnUpwardTurnCrossesTheFoldLineAndIsDrawnAllTheWay) {
    Start("3,1,R_t#R#R_t");
    const Vector2 from = At(1), to = At(0);
    Swipe(1, kUp);
    auto* rotate = Board()->RotateArea();
    ASSERT_EQ(Board()->TurningCopies(), 1u);
    const std::string copy = page.Page("Board/FlodPlayArea/RotateArea/Turning_1/Image");
    page.env.ui.Frame();
    float last = page.env.ui.CenterOf(copy).y;
    while (Board()->rules().Turning() && Board()->TurningCopies()) {
        const auto rect = page.env.ui.WorldRectOf(copy);
        const float y = rect.y + rect.height / 2;
        EXPECT_GE(y, last - 0.01f);  // it only ever goes up
        last = y;
        // Never mirrored: its picture would not be drawn.
        EXPECT_GT(rotate->transform().localScale().y * rotate->GetChild(0)->transform().localScale().y, 0);
        if (Board()->rules().TurnAngle() > 170) {
            EXPECT_NEAR(y, to.y, 20);
            const auto px = page.Picture("folding_turn_up");
            EXPECT_EQ(page.At(px, to), page.At(px, from));
        }
        page.env.ui.Frame();
    }
    EndTurn();
    EXPECT_EQ(Board()->rules().ColorNameAt(0), "R");
}

TEST_F(FoldingBoardView, ASwipeOfAHundredUnitsDoesNothingAndOnePastItFolds) {
    Start("1,2,R#R_t");
    Swipe(0, kRight, 100);
    EXPECT_FALSE(Board()->rules().Turning());
    EXPECT_TRUE(Board()->rules().Records().empty());
    Swipe(0, kRight, 101);
    EXPECT_TRUE(Board()->rules().Turning());
    EndTurn();
    page.env.ui.Seconds(1.0);
    EXPECT_TRUE(page.Open(UIWindowType::Settlement_Page));
    EXPECT_EQ(finished, std::vector<int>{0});
}

TEST_F(FoldingBoardView, TouchingAGreyCellChoosesNothingAndACoveredPageTakesNoSwipe) {
    Start("1,3,R#R_t#R_t");
    Swipe(1, kRight);  // from the grey cell: nothing chosen yet
    EXPECT_TRUE(Board()->rules().Records().empty());
    Messenger<bool>::Broadcast<K::OnChangePlayWindowCoverState>(true);
    Swipe(0, kRight);
    EXPECT_TRUE(Board()->rules().Records().empty());
    Messenger<bool>::Broadcast<K::OnChangePlayWindowCoverState>(false);
    Swipe(0, kRight);
    EXPECT_EQ(Board()->rules().Records().size(), 1u);
}

TEST_F(FoldingBoardView, UndoInTheMiddleOfATurnTakesTheCopiesBack) {
    Start("1,3,R#R_t#R_t");
    Swipe(0, kRight);
    ASSERT_TRUE(Board()->rules().Turning());
    Messenger<>::Broadcast<K::RestoreSquareBlocks>();
    EndTurn();
    EXPECT_TRUE(Board()->rules().Records().empty());
    EXPECT_EQ(Board()->rules().ColorNameAt(1), "Gray");
    EXPECT_EQ(SpriteOf(1), engine::Sprites::Load(std::string(folding::kGraySprite)));
    EXPECT_EQ(Board()->TurningCopies(), 0u);
    EXPECT_FALSE(page.Open(UIWindowType::Lock_Page));
    EXPECT_EQ(undo.back(), false);
}

TEST_F(FoldingBoardView, TheLooksAreDealtPerLevelAndTheHintShowsTheAskedColoursLook) {
    ItemManager::Instance()->AddItemNoAnimation(3);
    const int items = ItemManager::Instance()->GetItemCount();
    Start("1,4,GB#B_t#RB_t#R");
    const auto& dealt = Board()->DealtLooks();
    EXPECT_EQ(SpriteOf(0), SetSprite(dealt[5], false));  // GB
    EXPECT_EQ(SpriteOf(3), SetSprite(dealt[1], false));  // R
    Messenger<>::Broadcast<K::OnUseTipItem>();
    EXPECT_EQ(SpriteOf(1), SetSprite(dealt[3], true));  // asks for B
    EXPECT_EQ(SpriteOf(2), SetSprite(dealt[4], true));  // asks for RB
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), items - 1);
    Messenger<>::Broadcast<K::OnUseTipItem>();
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), items - 1);
    // A fold covers a hinted target in the folded colour; a restart marks it again.
    Swipe(0, kRight);
    EndTurn();
    EXPECT_EQ(SpriteOf(1), SpriteOf(0));
    Messenger<>::Broadcast<K::ResetSquareBlocks>();
    EXPECT_EQ(SpriteOf(1), SetSprite(dealt[3], true));
}

struct WinCase {
    bool brick;
    int cells;
    const char* state;
    friend void PrintTo(const WinCase& c, std::ostream* os) { *os << c.cells << " cells"; }
};

class FoldingWinAnimation : public FoldingBoardView, public ::testing::WithParamInterface<WinCase> {};

TEST_P(FoldingWinAnimation, ItsStateFollowsTheNumberOfCellsThatAreNoBricks) {
    // Two rows of fifteen: grey targets over red cells, which one fold up solves; the 29-cell
    // board has a brick for its lower left cell and a green cell above it.
    const WinCase& c = GetParam();
    std::string line = "2,15,";
    for (int col = 0; col < 15; ++col)
        line += (col ? "#" : "") + std::string(c.brick && col == 0 ? "G" : "R_t");
    for (int col = 0; col < 15; ++col) line += std::string("#") + (c.brick && col == 0 ? "Nil" : "R");
    Start(line);
    Swipe(16, kUp);
    EndTurn();
    ASSERT_TRUE(Board()->rules().Solved());
    page.env.ui.Seconds(0.8);  // every cell has started by now
    int played = 0;
    for (int id = 0; id < 30; ++id) {
        auto* go = page.env.ui.Find(Cell(id));
        if (!go) continue;
        auto* animator = go->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr) << id;
        ASSERT_FALSE(animator->Plays().empty()) << id;
        EXPECT_EQ(animator->Plays().back().state, c.state) << id;
        ++played;
    }
    EXPECT_EQ(played, c.cells);
}

INSTANTIATE_TEST_SUITE_P(Boards, FoldingWinAnimation,
                         ::testing::Values(WinCase{true, 29, "Floding_Pass"},
                                           WinCase{false, 30, "Floding_Pass2"}));

}  // namespace
