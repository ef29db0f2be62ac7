#include "tests/modes/testmodes/tally/TallyBoardView.h"

#include <string>

namespace testmodes::tally {

void TallyBoardView::OnEnable() {
    if (auto* b = plus.Get()) b->onClick().AddListener(this, &TallyBoardView::OnPlus);
}

void TallyBoardView::OnDisable() {
    if (auto* b = plus.Get()) b->onClick().RemoveListener(this, &TallyBoardView::OnPlus);
}

void TallyBoardView::StartLevel(TallyLevel level) {
    m_board = std::make_unique<TallyBoard>(level);
    Show();
}

void TallyBoardView::OnPlus() {
    if (m_board && !m_board->Solved() && m_board->Apply({+1})) Show();
}

void TallyBoardView::Show() {
    if (auto* t = label.Get())
        t->SetText(m_board->Solved()
                       ? "solved"
                       : std::to_string(m_board->count()) + "/" + std::to_string(m_board->target()));
}

}  // namespace testmodes::tally
