/*
 * Turns taps on lamp buttons into presses on a LampsRow and repaints the button images from it.
 * Enabling connects the buttons, StartLevel creates the row, and each accepted press redraws it.
 */
#include "tests/modes/testmodes/lamps/LampsRowView.h"

#include "engine/ui/Image.h"

namespace testmodes::lamps {

void LampsRowView::OnEnable() {
    m_listeners.clear();
    for (size_t i = 0; i < lamps.size(); ++i) {
        // A listener is stored even for a missing button, so listener i stays paired with lamp i
        // for OnDisable.
        m_listeners.emplace_back(this, [this, i] { Press(static_cast<int>(i)); });
        if (auto* b = lamps[i].Get()) b->onClick().AddListener(m_listeners.back());
    }
}

void LampsRowView::OnDisable() {
    for (size_t i = 0; i < lamps.size() && i < m_listeners.size(); ++i)
        if (auto* b = lamps[i].Get()) b->onClick().RemoveListener(m_listeners[i]);
    m_listeners.clear();
}

bool LampsRowView::StartLevel(LampsLevel level) {
    // Show uses row indexes on the lamps list, so the two sizes must match; a refused level leaves
    // the current row in place.
    if (level.lit.size() != lamps.size()) return false;
    m_row = std::make_unique<LampsRow>(std::move(level));
    Show();
    return true;
}

void LampsRowView::Press(int lamp) {
    if (m_row && !m_row->Solved() && m_row->Apply({lamp})) Show();
}

void LampsRowView::Show() {
    for (int i = 0; i < m_row->size(); ++i)
        if (auto* b = lamps[static_cast<size_t>(i)].Get())
            if (auto* image = b->GetComponent<engine::Image>())
                image->SetColor(m_row->Lit(i) ? engine::Color(1, 0.9f, 0.3f, 1)
                                              : engine::Color(0.2f, 0.2f, 0.2f, 1));
}

}  // namespace testmodes::lamps
