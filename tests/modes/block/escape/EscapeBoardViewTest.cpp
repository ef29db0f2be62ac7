// The escape board on its shipped page, on the headless engine: a level lays out its blocks, door
// and floor; a finger drags a block and the release snaps it; the page's undo, restart and hint
// buttons reach the rules; the escape block leaves through the door and the settlement follows.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "modes/block/escape/EscapeManager.h"
#include "modes/block/escape/Messages.h"
#include "modes/block/escape/RegisterEscapeMode.h"
#include "rewards/ItemManager.h"
#include "tests/modes/block/escape/rules/EscapeTestLevels.h"
#include "tests/modes/line/support/LinePageEnv.h"

namespace {

using engine::Vector2;
using escapetest::H;
using escapetest::MakeLevel;
using escapetest::V;
using K = MessageDefines;

// 6 x 6, the door on the right of row 2: the escape block on 12 and 13, a vertical block on 15
// and 21 in its way, a horizontal one on 2 and 3 and a vertical one on 5 and 11.
escape::EscapeLevelModel SixBySix() {
    return MakeLevel(6, 6, 17, {{H, {12, 13}, true}, {V, {15, 21}}, {H, {2, 3}}, {V, {5, 11}}});
}

class EscapeBoardView : public ::testing::Test {
protected:
    EscapeBoardView() {
        Messenger<bool>::AddListener<K::SwitchRestoreSquareBlocksButton>(
            Messenger<bool>::Callback::Bind([this](bool on) { undo.push_back(on); }));
        Messenger<>::AddListener<K::PlayLihua>(Messenger<>::Callback::Bind([this] { ++fireworks; }));
        Messenger<int>::AddListener<K::OnFinishLevel>(
            Messenger<int>::Callback::Bind([this](int value) { finished.push_back(value); }));
        // A level of the second style is being played: the page shows its title and no tutorial.
        page.cat().gameType = GameType::EscapeGame;
        page.cat().playType = PlayType::Normal;
        Messenger<LevelStyle>::Broadcast<K::On_SelectLevelStyle>(LevelStyle::Escape_Level_2);
        page.env.manager->ShowWindow(UIWindowType::Escape_page);
    }
    void Start(const escape::EscapeLevelModel& level) {
        Messenger<escape::EscapeLevelModel>::Broadcast<K::StartEscapeGame>(level);
        page.env.ui.Frame();
    }
    EscapeManager* Board() const { return page.env.ui.Get<EscapeManager>(page.Page("Board")); }
    std::string Block(int id) const {
        return page.Page("Board/PlayArea/EscapePlayArea/Block" + std::to_string(id));
    }
    Vector2 At(int id) const { return page.env.ui.Get<engine::RectTransform>(Block(id))->anchoredPosition(); }
    std::vector<int> Cells(int id) const {
        const auto* b = Board()->rules().Block(id);
        return b ? b->cells : std::vector<int>{};
    }
    // A finger pressed on the block, moved by `by` in a few steps and lifted.
    void Drag(int id, Vector2 by, int pointer = 0) {
        auto& ui = page.env.ui;
        const Vector2 from = ui.CenterOf(Block(id));
        ui.Press(from, pointer);
        for (int step = 1; step <= 4; ++step) ui.MoveTo(from + by * (static_cast<float>(step) / 4), pointer);
        ui.Release(from + by, pointer);
        ui.Frame();
    }

    linepage::LinePageEnv page{UIWindowType::Escape_page, GameType::EscapeGame, &RegisterEscapeMode};
    std::vector<bool> undo;
    int fireworks = 0;
    std::vector<int> finished;
};

TEST_F(EscapeBoardView, ALevelLaysOutItsBlocksItsDoorAndItsFloor) {
    Start(SixBySix());
    auto& ui = page.env.ui;
    ASSERT_EQ(Board()->BlockViews().size(), 4u);
    EXPECT_EQ(At(0), Vector2(-300, -75));  // between the centres of cells 12 and 13
    EXPECT_EQ(ui.Get<engine::RectTransform>(Block(0))->sizeDelta(), Vector2(290, 145));
    EXPECT_EQ(ui.Get<engine::RectTransform>(Block(1))->sizeDelta(), Vector2(145, 290));
    EXPECT_EQ(ui.Get<engine::Image>(Block(0))->sprite()->name, "P_H");
    EXPECT_EQ(ui.Get<engine::Image>(Block(1))->sprite()->name, "B_V");
    EXPECT_EQ(ui.Get<engine::Image>(Block(2))->sprite()->name, "Y_H");
    // The escape block points at the door; the others show their way.
    EXPECT_TRUE(ui.IsActive(Block(0) + "/ExitRight"));
    EXPECT_FALSE(ui.IsActive(Block(0) + "/ArrowLeft"));
    EXPECT_TRUE(ui.IsActive(Block(1) + "/ArrowUp"));
    EXPECT_FALSE(ui.IsActive(Block(1) + "/ArrowLeft"));
    EXPECT_TRUE(ui.IsActive(Block(2) + "/ArrowRight"));
    // The right door stands at the door cell's row, across the frame.
    const std::string door = page.Page("Board/PlayArea/EscapeDoorRight");
    EXPECT_TRUE(ui.IsActive(door));
    EXPECT_EQ(ui.Get<engine::RectTransform>(door)->anchoredPosition(), Vector2(479, -75));
    EXPECT_EQ(ui.Get<engine::RectTransform>(door)->sizeDelta(), Vector2(58, 196));
    for (const char* other : {"EscapeDoorLeft", "EscapeDoorUp", "EscapeDoorDown"})
        EXPECT_FALSE(ui.IsActive(page.Page(std::string("Board/PlayArea/") + other))) << other;
    EXPECT_EQ(undo, std::vector<bool>{false});

    // A 5 x 5 level with its door at the bottom: the blocks of the last level go, the door moves.
    Start(MakeLevel(5, 5, 2, {{V, {12, 17}, true}, {H, {0, 1}}}));
    EXPECT_EQ(Board()->BlockViews().size(), 2u);
    EXPECT_FALSE(ui.IsActive(door));
    const std::string bottom = page.Page("Board/PlayArea/EscapeDoorDown");
    EXPECT_TRUE(ui.IsActive(bottom));
    EXPECT_EQ(ui.Get<engine::RectTransform>(bottom)->anchoredPosition(), Vector2(0, -479));
    EXPECT_EQ(ui.Get<engine::RectTransform>(bottom)->sizeDelta(), Vector2(58, 235));
    EXPECT_TRUE(ui.IsActive(Block(0) + "/ExitDown"));
    int tiles = 0;
    auto* floor = ui.Require(page.Page("Board/PlayArea/Floor"));
    for (int i = 0; i < floor->ChildCount(); ++i) tiles += floor->GetChild(i)->activeSelf();
    EXPECT_EQ(tiles, 25);
}

TEST_F(EscapeBoardView, AFingerDragsABlockAndTheLiftSnapsItToWholeCells) {
    Start(SixBySix());
    Drag(2, {-1.6f * 150, 40});
    EXPECT_EQ(Cells(2), (std::vector<int>{0, 1}));
    EXPECT_EQ(At(2), Vector2(-300, -375));
    EXPECT_EQ(undo, (std::vector<bool>{false, true}));
    // To the right the vertical block on 5 stops it after one cell.
    Drag(2, {9 * 150, 0});
    EXPECT_EQ(Cells(2), (std::vector<int>{3, 4}));
    // The vertical block in the way only goes up: below it is free, above too; two cells up.
    Drag(1, {-80, 2.2f * 150});
    EXPECT_EQ(Cells(1), (std::vector<int>{27, 33}));
    // The page's undo takes back the newest move, its restart the rest.
    ASSERT_TRUE(page.env.ui.Tap(page.Page("Tools/RestoreButton")));
    EXPECT_EQ(Cells(1), (std::vector<int>{15, 21}));
    EXPECT_EQ(Cells(2), (std::vector<int>{3, 4}));
    ASSERT_TRUE(page.env.ui.Tap(page.Page("Tools/ResetButton")));
    EXPECT_EQ(Cells(2), (std::vector<int>{2, 3}));
    EXPECT_EQ(At(2), Vector2(0, -375));
    EXPECT_EQ(undo.back(), false);
}

TEST_F(EscapeBoardView, TheEscapeBlockLeavesThroughTheDoorThenTheFireworksAndTheSettlement) {
    Start(SixBySix());
    Drag(1, {0, 150});  // out of row 2
    ASSERT_TRUE(Board()->rules().EscapeOpen());
    auto& ui = page.env.ui;
    ASSERT_TRUE(ui.Tap(Block(0)));
    EXPECT_TRUE(Board()->rules().Won());
    // Out through the right door: from -300 to two images past the door cell, at 1250 a second.
    const float seconds = (375 + 2 * 145 + 300) / 1250.f;
    ui.Seconds(seconds / 2);
    const float x = At(0).x;
    EXPECT_GT(x, -300);
    EXPECT_LT(x, 665);
    EXPECT_EQ(x, std::round(x)) << "the right-hand exit moves by whole units";
    EXPECT_EQ(fireworks, 0);
    ui.Seconds(seconds / 2 + 0.05);
    EXPECT_EQ(At(0).x, 665);
    EXPECT_EQ(fireworks, 1);
    EXPECT_FALSE(page.Open(UIWindowType::Settlement_Page));
    // Blocks take no touch after the escape.
    Drag(2, {150, 0});
    EXPECT_EQ(Cells(2), (std::vector<int>{2, 3}));
    ui.Seconds(0.95);
    EXPECT_TRUE(page.Open(UIWindowType::Settlement_Page));
    EXPECT_EQ(finished, std::vector<int>{0});
}

TEST_F(EscapeBoardView, AHintTakesOneItemOnlyWhenItActs) {
    auto* items = ItemManager::Instance();
    items->AddItem(3);
    Start(SixBySix());
    auto& ui = page.env.ui;
    // The door on the right: column 5 holds the vertical block on 5 and 11; it goes.
    ASSERT_TRUE(ui.Tap(page.Page("Tools/TipButton")));
    EXPECT_EQ(Board()->BlockViews().size(), 3u);
    EXPECT_EQ(Board()->BlockView(3), nullptr);
    EXPECT_EQ(items->GetItemCount(), 2);
    ui.Frame();
    EXPECT_EQ(ui.Find(Block(3)), nullptr);
    // The escape block alone on the board: the hint lets it out.
    Start(MakeLevel(6, 6, 17, {{H, {12, 13}, true}}));
    ASSERT_TRUE(ui.Tap(page.Page("Tools/TipButton")));
    EXPECT_TRUE(Board()->rules().Won());
    EXPECT_EQ(items->GetItemCount(), 1);
    // Nothing to remove in lines 0 to 9 (a 12-row board, the door on top): no item.
    Start(MakeLevel(12, 12, 137, {{V, {5, 17}, true}, {V, {125, 137}}}));
    ASSERT_TRUE(ui.Tap(page.Page("Tools/TipButton")));
    EXPECT_EQ(Board()->BlockViews().size(), 2u);
    EXPECT_EQ(items->GetItemCount(), 1);
}

// A second finger on the page's buttons while a block is dragged: the hint would take the dragged
// block away, undo could move a block into its way. Both wait for the lift.
TEST_F(EscapeBoardView, ASecondFingerCannotHintUndoOrRestartWhileABlockIsDragged) {
    ItemManager::Instance()->AddItem(2);
    Start(SixBySix());
    Drag(2, {150, 0});
    auto& ui = page.env.ui;
    const Vector2 from = ui.CenterOf(Block(1));
    ui.Press(from, 0);
    ui.MoveTo(from + Vector2{0, -60}, 0);
    ASSERT_EQ(Board()->rules().Dragged(), 1);
    for (const char* button : {"Tools/TipButton", "Tools/RestoreButton", "Tools/ResetButton"})
        ui.Tap(page.Page(button), 1);
    EXPECT_EQ(Board()->BlockViews().size(), 4u);
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), 2);
    EXPECT_EQ(Cells(2), (std::vector<int>{3, 4}));
    ui.MoveTo(from + Vector2{0, -150}, 0);
    ui.Release(from + Vector2{0, -150}, 0);
    ui.Frame();
    EXPECT_EQ(Cells(1), (std::vector<int>{9, 15}));
    ASSERT_TRUE(ui.Tap(page.Page("Tools/RestoreButton")));
    EXPECT_EQ(Cells(1), (std::vector<int>{15, 21}));
}

TEST_F(EscapeBoardView, AFingerCancelledMidDragLeavesTheBlockOnWholeCells) {
    Start(SixBySix());
    auto& ui = page.env.ui;
    const Vector2 from = ui.CenterOf(Block(2));
    ui.Press(from);
    ui.MoveTo(from + Vector2{100, 0});
    ui.Cancel();
    ui.Frame(2);
    EXPECT_FALSE(Board()->rules().Dragged());
    EXPECT_EQ(Cells(2), (std::vector<int>{3, 4}));
    EXPECT_EQ(At(2), Vector2(150, -375));
}

TEST_F(EscapeBoardView, ThePageClosedDuringTheExitOpensNoSettlement) {
    Start(MakeLevel(6, 6, 17, {{H, {12, 13}, true}}));
    ASSERT_TRUE(page.env.ui.Tap(Block(0)));
    page.env.manager->CloseWindow(UIWindowType::Escape_page);
    page.env.ui.Seconds(3);
    EXPECT_EQ(fireworks, 0);
    EXPECT_FALSE(page.Open(UIWindowType::Settlement_Page));
    EXPECT_TRUE(finished.empty());
}

// Level 1 of the first style, nothing of the mode finished: the hand shows the vertical block's
// drag, then the escape block's, and goes with the escape.
TEST_F(EscapeBoardView, TheFirstLevelsHandLeadsThroughItsTwoSteps) {
    page.StartFromGrid(LevelStyle::Escape_Level_1, 1);
    ASSERT_TRUE(page.Open(UIWindowType::Escape_page));
    auto* hand = Board()->Guidance();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->parent(), page.env.manager->FindWindow(UIWindowType::Escape_page)->gameObject());
    auto* animator = hand->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentStateName(), "Escape_NewBieTip1");
    const Vector2 board = page.env.ui.Get<engine::RectTransform>(page.Page("Board"))->anchoredPosition();
    EXPECT_EQ(hand->GetComponent<engine::RectTransform>()->anchoredPosition(), board);
    // Step 1 admits the vertical block only.
    Drag(0, {360, 0});
    EXPECT_EQ(Cells(0), (std::vector<int>{10, 11}));
    Drag(1, {0, -180});
    EXPECT_EQ(Cells(1), (std::vector<int>{2, 7}));
    EXPECT_EQ(animator->CurrentStateName(), "Escape_NewBieTip2");
    ASSERT_TRUE(page.env.ui.Tap(Block(0)));
    page.env.ui.Frame();
    EXPECT_EQ(Board()->Guidance(), nullptr);
    page.env.ui.Seconds(2);
    EXPECT_TRUE(page.Open(UIWindowType::Settlement_Page));
    EXPECT_EQ(engine::PlayerPrefs::GetString("Escape_Level_1"), R"({"m_keys":[1],"m_values":[0]})");
    // Won once, level 1 shows no hand again.
    page.StartFromGrid(LevelStyle::Escape_Level_1, 1);
    EXPECT_EQ(Board()->Guidance(), nullptr);
}

}  // namespace
