#include "modes/block/hexfill/rules/SixFillGame.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "modes/block/hexfill/rules/SixFillLevelText.h"

using hexfill::DragStarted;
using hexfill::InputState;
using hexfill::SixFillEvent;
using hexfill::SixFillGame;
using Touch = hexfill::SixFillGame::Touch;

namespace {

hexfill::SixFillLevelModel Level(const char* line) {
    return *hexfill::ParseLevelFile(line, "t").Find(1);
}

template <class E>
std::vector<E> Only(const std::vector<SixFillEvent>& events) {
    std::vector<E> out;
    for (const auto& e : events)
        if (auto* x = std::get_if<E>(&e)) out.push_back(*x);
    return out;
}

// Lifts a piece from the tray, aims its first cell at (w, h) and lets go.
std::vector<SixFillEvent> Place(SixFillGame& g, int id, int w, int h, bool fromBoard = false) {
    if (fromBoard)
        g.OnBlockDown(id);
    else
        g.OnRequirementDown(id);
    g.Frame(Touch::Held);
    g.Frame(Touch::Held);
    g.OnMovingStay(w, h);
    g.Frame(Touch::Ended);
    return g.TakeEvents();
}

// Two columns: pieces 1 (0,0)(0,1), 2 (1,0)(1,1); a decoy mark on (1,0) makes decoy 3.
constexpr const char* kDecoyLevel = "1;1,x2;2";

}  // namespace

TEST(SixFillGame, ADropOnItsShadowPlacesThePieceAndTheLastCellWins) {
    SixFillGame g;
    g.Init(Level(kDecoyLevel), false, false);
    g.TakeEvents();
    auto first = Place(g, 1, 0, 0);
    EXPECT_EQ(g.filledIndexs(), (std::vector<int>{1}));
    EXPECT_FALSE(g.TrayAvailable(1));
    EXPECT_EQ(Only<modes::PlaySound>(first), (std::vector<modes::PlaySound>{{14}}));
    EXPECT_EQ(Only<modes::UndoAvailable>(first).back().available, true);
    // A drop whose shadow is empty (aimed over piece 1) returns the piece to the tray.
    Place(g, 2, 0, 0);
    EXPECT_TRUE(g.TrayAvailable(2));
    EXPECT_EQ(g.inputState(), InputState::None);
    auto last = Place(g, 2, 1, 0);
    EXPECT_EQ(Only<modes::Won>(last).size(), 1u);
    EXPECT_TRUE(g.TrayAvailable(3));  // the decoy is still in the tray: the board is full all the same
}

TEST(SixFillGame, LiftingAPlacedPieceAfterTheWinAndDroppingItBackWinsOnce) {
    SixFillGame g;
    g.Init(Level(kDecoyLevel), false, false);
    Place(g, 1, 0, 0);
    EXPECT_EQ(Only<modes::Won>(Place(g, 2, 1, 0)).size(), 1u);
    auto again = Place(g, 2, 1, 0, true);
    EXPECT_EQ(g.filledIndexs(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(Only<modes::Won>(again).empty());
}

TEST(SixFillGame, TapsUndoRestartAndTheDecoy) {
    SixFillGame g;
    g.Init(Level(kDecoyLevel), false, false);
    Place(g, 1, 0, 0);
    // A tap on a placed piece whose touch ends before the drag starts puts it back in the tray.
    g.OnBlockDown(1);
    g.Frame(Touch::Ended);
    EXPECT_TRUE(g.filledIndexs().empty());
    EXPECT_TRUE(g.TrayAvailable(1));
    EXPECT_EQ(g.board().Find(0, 0)->index, 0);
    // The same tap on a tray piece changes nothing.
    g.OnRequirementDown(2);
    g.Frame(Touch::Ended);
    EXPECT_TRUE(g.TrayAvailable(2));

    // The decoy covers a real piece's cell; undo returns it; the undo button goes off with it.
    Place(g, 3, 1, 1);
    EXPECT_EQ(g.board().Find(1, 1)->index, 3);
    g.TakeEvents();
    g.Restore();
    EXPECT_EQ(g.board().Find(1, 1)->index, 0);
    EXPECT_TRUE(g.TrayAvailable(3));
    EXPECT_EQ(Only<modes::UndoAvailable>(g.TakeEvents()), (std::vector<modes::UndoAvailable>{{false}}));

    // While a piece is in hand, undo and board touches change nothing.
    Place(g, 1, 0, 0);
    g.OnRequirementDown(2);
    g.Frame(Touch::Held);
    g.Restore();
    g.OnBlockDown(1);
    EXPECT_EQ(g.filledIndexs(), (std::vector<int>{1}));
    EXPECT_EQ(g.handleIndex(), 2);
    g.Frame(Touch::Ended);

    // A drag called off puts the piece back in the tray, even over a shadow that fits.
    g.OnRequirementDown(2);
    g.Frame(Touch::Held);
    g.OnMovingStay(1, 0);
    ASSERT_FALSE(g.board().shadowKeys().empty());
    g.CancelDrag();
    EXPECT_EQ(g.filledIndexs(), (std::vector<int>{1}));
    EXPECT_TRUE(g.TrayAvailable(2));
    EXPECT_EQ(g.inputState(), InputState::None);

    // Restart: every piece back, hints kept.
    g.GiveTip();
    g.Reset(false);
    EXPECT_TRUE(g.filledIndexs().empty());
    for (int id : g.tables().sixsList) EXPECT_TRUE(g.TrayAvailable(id));
    EXPECT_EQ(g.board().Find(1, 0)->tip, 2);
}

TEST(SixFillGame, TheEighthAndLaterPiecesPlayLine8) {
    const std::vector<std::pair<int, int>> sounds = {{1, 14}, {2, 15}, {7, 20}, {8, 21}, {9, 21}, {20, 21}};
    for (auto [k, s] : sounds) EXPECT_EQ(hexfill::PlaceSound(k), s) << k;
    // Nine single-cell pieces in one column.
    SixFillGame g;
    g.Init(Level("1;2;3;4;5;6;7;8;9"), false, false);
    std::vector<int> played;
    for (int id = 1; id <= 9; ++id)
        for (auto& s : Only<modes::PlaySound>(Place(g, id, 0, id - 1))) played.push_back(s.sound);
    EXPECT_EQ(played, (std::vector<int>{14, 15, 16, 17, 18, 19, 20, 21, 21, hexfill::kFinishLineSound}));
}

TEST(SixFillGame, AFinishedLevelOpensSolvedWithTheDecoyInTheTray) {
    SixFillGame g;
    g.Init(Level(kDecoyLevel), false, true);
    EXPECT_TRUE(g.board().IsFillOver());
    EXPECT_EQ(g.filledIndexs(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(g.TrayAvailable(3));
    EXPECT_EQ(Only<modes::UndoAvailable>(g.TakeEvents()).back().available, false);
    // Touches do nothing until the restart.
    g.OnRequirementDown(3);
    g.OnBlockDown(1);
    EXPECT_EQ(g.inputState(), InputState::None);
    g.Reset(false);
    g.OnRequirementDown(3);
    EXPECT_EQ(g.inputState(), InputState::OnRequireDown);
}

TEST(SixFillGame, HintsPickTheNextPieceNotHintedNorLyingRight) {
    SixFillGame g;
    g.Init(Level("1;1,2;2,3;3"), false, false);
    Place(g, 1, 0, 0);  // piece 1 already on its own cells
    g.TakeEvents();
    g.GiveTip();
    EXPECT_EQ(Only<hexfill::HintShown>(g.TakeEvents()), (std::vector<hexfill::HintShown>{{2}}));
    g.GiveTip();
    EXPECT_EQ(Only<hexfill::HintShown>(g.TakeEvents()), (std::vector<hexfill::HintShown>{{3}}));
    g.GiveTip();  // nothing left: no item taken
    EXPECT_TRUE(Only<hexfill::HintShown>(g.TakeEvents()).empty());
    EXPECT_EQ(g.board().Find(2, 1)->tip, 3);
}

TEST(SixFillGame, TheGuidedLevelLetsPiecesDownInListOrderOnTheirOwnCells) {
    SixFillGame g;
    g.Init(Level("1;1,2;2,3;3"), true, false);
    EXPECT_EQ(Only<modes::NewbieTip>(g.TakeEvents()).back().state, NewBieState::TIP_1);
    // The second piece first starts no drag.
    g.OnRequirementDown(2);
    g.Frame(Touch::Held);
    EXPECT_EQ(g.movingIndex(), 0);
    g.Frame(Touch::Ended);
    // Piece 1, aimed elsewhere first: only its own first cell moves the shadow.
    g.OnRequirementDown(1);
    g.Frame(Touch::Held);
    EXPECT_EQ(Only<modes::NewbieTip>(g.TakeEvents()).back().state, NewBieState::Close);
    g.OnMovingStay(1, 0);
    EXPECT_TRUE(g.board().shadowKeys().empty());
    g.OnMovingStay(0, 0);
    g.Frame(Touch::Ended);
    EXPECT_EQ(g.filledIndexs(), (std::vector<int>{1}));
    EXPECT_EQ(Only<modes::NewbieTip>(g.TakeEvents()).back().state, NewBieState::TIP_2);
    // Placed pieces cannot be lifted while guided.
    g.OnBlockDown(1);
    EXPECT_EQ(g.inputState(), InputState::None);
}
