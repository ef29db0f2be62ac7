#include "tests/modes/testmodes/tally/TallyBoardView.h"

#include <string>

#include "framework/events/Messenger.h"
#include "framework/ui/BaseUIWindow.h"
#include "framework/ui/UIManager.h"

namespace testmodes::tally {

using K = MessageDefines;

void TallyBoardView::OnEnable() {
    if (auto* b = plus.Get()) b->onClick().AddListener(this, &TallyBoardView::OnPlus);
    m_hearsPage = OnPage();
    if (m_hearsPage) {
        Messenger<>::AddListener<K::ResetSquareBlocks>(this, &TallyBoardView::OnReset);
        Messenger<>::AddListener<K::RestoreSquareBlocks>(this, &TallyBoardView::OnRestore);
        Messenger<>::AddListener<K::OnUseTipItem>(this, &TallyBoardView::OnTip);
    }
}

void TallyBoardView::OnDisable() {
    if (auto* b = plus.Get()) b->onClick().RemoveListener(this, &TallyBoardView::OnPlus);
    if (m_hearsPage) {
        for (K key : {K::ResetSquareBlocks, K::RestoreSquareBlocks, K::OnUseTipItem}) {
            if (!Messenger<>::CheckListener(key)) continue;
            if (key == K::ResetSquareBlocks) Messenger<>::RemoveListener(key, this, &TallyBoardView::OnReset);
            if (key == K::RestoreSquareBlocks)
                Messenger<>::RemoveListener(key, this, &TallyBoardView::OnRestore);
            if (key == K::OnUseTipItem) Messenger<>::RemoveListener(key, this, &TallyBoardView::OnTip);
        }
    }
    m_hearsPage = false;
}

bool TallyBoardView::OnPage() const {
    return gameObject()->GetComponentInParent<BaseUIWindow>() != nullptr;
}

void TallyBoardView::StartLevel(TallyLevel level) {
    m_level = level;
    m_board = std::make_unique<TallyBoard>(level);
    TellUndo(false);
    Show();
}

void TallyBoardView::OnPlus() {
    Move();
}

void TallyBoardView::OnTip() {
    Move();
}

void TallyBoardView::Move() {
    if (!m_board || m_board->Solved() || !m_board->Apply({+1})) return;
    TellUndo(true);
    Show();
    if (m_board->Solved()) ReportWin();
}

void TallyBoardView::OnReset() {
    if (m_level) StartLevel(*m_level);
}

void TallyBoardView::OnRestore() {
    if (!m_board || m_board->Solved() || !m_board->Undo()) return;
    TellUndo(m_board->count() > 0);
    Show();
}

void TallyBoardView::TellUndo(bool possible) const {
    if (m_hearsPage && Messenger<bool>::CheckListener(K::SwitchRestoreSquareBlocksButton))
        Messenger<bool>::Broadcast<K::SwitchRestoreSquareBlocksButton>(possible);
}

void TallyBoardView::ReportWin() {
    if (!m_hearsPage) return;
    if (Messenger<>::CheckListener(K::PlayLihua)) Messenger<>::Broadcast<K::PlayLihua>();
    // The settlement window opens first: it tells a first solve by the record before this win.
    UIManager::Instance()->ShowWindow(UIWindowType::Settlement_Page);
    if (Messenger<int>::CheckListener(K::OnFinishLevel)) Messenger<int>::Broadcast<K::OnFinishLevel>(0);
}

void TallyBoardView::Show() {
    if (auto* t = label.Get())
        t->SetText(m_board->Solved()
                       ? "solved"
                       : std::to_string(m_board->count()) + "/" + std::to_string(m_board->target()));
}

}  // namespace testmodes::tally
