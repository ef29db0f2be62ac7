/*
 * Both the plus button and the page's hint go through Move, which applies a step to the board,
 * reports undo and redraws the label. StartLevel makes a fresh board and keeps the level so a
 * restart can build it again.
 */
#include "tests/modes/testmodes/tally/TallyBoardView.h"

#include <string>

#include "framework/ui/BaseUIWindow.h"

namespace testmodes::tally {

void TallyBoardView::OnEnable() {
    BoardBase::OnEnable();
    if (auto* b = plus.Get()) b->onClick().AddListener(this, &TallyBoardView::OnPlus);
}

void TallyBoardView::OnDisable() {
    if (auto* b = plus.Get()) b->onClick().RemoveListener(this, &TallyBoardView::OnPlus);
    BoardBase::OnDisable();
}

bool TallyBoardView::OnPage() const {
    return gameObject()->GetComponentInParent<BaseUIWindow>() != nullptr;
}

void TallyBoardView::StartLevel(TallyLevel level) {
    CancelFinish();
    m_level = level;
    // The new board has count 0 and no moves, so undo is reported as unavailable next.
    m_board.emplace(level);
    TellUndo(false);
    Show();
}

void TallyBoardView::Move() {
    // A solved board takes no more moves, so a win starts the finish once.
    if (!m_board || m_board->Solved() || !m_board->Apply({+1})) return;
    TellUndo(true);
    Show();
    if (m_board->Solved() && OnPage()) BeginFinish();
}

void TallyBoardView::OnRestart() {
    if (m_level) StartLevel(*m_level);
}

void TallyBoardView::OnUndo() {
    if (!m_board || m_board->Solved() || !m_board->Undo()) return;
    // Once the only move is taken back, the history is empty and undo is reported off.
    TellUndo(m_board->CanUndo());
    Show();
}

void TallyBoardView::Show() {
    if (auto* t = label.Get())
        t->SetText(m_board->Solved()
                       ? "solved"
                       : std::to_string(m_board->count()) + "/" + std::to_string(m_board->target()));
}

}  // namespace testmodes::tally
