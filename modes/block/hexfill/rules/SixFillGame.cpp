/*
 * Runs the play of a level without touching any view: it changes the board, the tray flags and the
 * list of placed pieces, and queues events for the caller. A drag goes from OnRequireDown to
 * OnRequireMoving to OnRequireUp and back to None. The touch handlers start it, Frame advances it,
 * and the stay and exit reports keep the drop shadow that Drop reads. The placed list is in order
 * of placing, which undo and the guidance both depend on.
 */
#include "modes/block/hexfill/rules/SixFillGame.h"

#include <algorithm>

namespace hexfill {

void SixFillGame::Init(const SixFillLevelModel& level, bool guided, bool finished) {
    m_finishStart = false;
    m_won = false;
    m_lastStayW = m_lastStayH = -1;
    m_model = level;
    m_movingIndex = 0;
    m_tipedIndexs.clear();
    m_filledIndexs.clear();
    m_inputState = InputState::None;
    m_handleIndex = 0;
    m_moveOffsetH = 0;
    m_events.Clear();
    // Raised directly because m_movingIndex is already 0, and HideMoving would raise nothing.
    Raise(DragHidden{});

    m_tables = ReadPieces(level);
    m_board.Init(level.sixs, m_tables.wMid, m_tables.hMid);
    m_trayEmpty.clear();
    for (int id : m_tables.sixsList) m_trayEmpty[id] = false;

    Raise(modes::UndoAvailable{false});
    GuidanceCheck(guided);
    if (finished) {
        ShowSolved();
        m_finishStart = true;
        // ShowSolved turns undo on for each piece it lays, so it is turned off again here.
        Raise(modes::UndoAvailable{false});
    }
    Raise(modes::Redraw{});
}

bool SixFillGame::TrayAvailable(int id) const {
    auto it = m_trayEmpty.find(id);
    return it != m_trayEmpty.end() && !it->second;
}

void SixFillGame::SwitchTray(int id, bool isEmpty) {
    auto it = m_trayEmpty.find(id);
    if (it != m_trayEmpty.end()) it->second = isEmpty;
}

bool SixFillGame::Placed(int id) const {
    return std::find(m_filledIndexs.begin(), m_filledIndexs.end(), id) != m_filledIndexs.end();
}

// Lays the solution along the same path as a drop: each piece's own cells become the shadow and
// are then filled. Decoys have no place in the solution and stay in the tray.
void SixFillGame::ShowSolved() {
    for (int id : m_tables.sixsList) {
        if (m_tables.IsDecoy(id)) continue;
        m_board.ClearShadowData();
        for (auto [w, h] : m_tables.sixsDict.at(id)) m_board.AddShadowData(GetSixDictKey(w, h));
        m_board.InjectFillData(id);
        m_board.FillCurrentShadow();
        if (!Placed(id)) m_filledIndexs.push_back(id);
        Raise(modes::UndoAvailable{true});
        SwitchTray(id, true);
    }
    m_board.ClearShadowData();
}

// The tray keeps showing the piece until Frame really lifts it, as the guidance may still refuse.
void SixFillGame::OnRequirementDown(int id) {
    // One piece in hand at a time; a second finger lifts nothing.
    if (m_inputState != InputState::None || m_finishStart || !TrayAvailable(id)) return;
    m_handleIndex = id;
    m_moveOffsetH = 0;
    m_inputState = InputState::OnRequireDown;
    Raise(DragStarted{id, 0.5f});
}

void SixFillGame::OnBlockDown(int id) {
    if (m_inputState != InputState::None || m_needNewbieTip || m_finishStart || !m_tables.Has(id)) return;
    m_handleIndex = id;
    // The piece leaves both the placed list and the board at once, so its own old cells are free
    // to drop on again. From here on it counts as a tray piece if the drag fails.
    std::erase(m_filledIndexs, id);
    m_board.ClearSixs(id);
    SwitchTray(id, true);
    m_moveOffsetH = 0;
    m_inputState = InputState::OnRequireDown;
    Raise(DragStarted{id, 1});
    Raise(modes::Redraw{});
}

// The event is raised only while a piece is shown, as Frame calls this on every idle frame.
void SixFillGame::HideMoving() {
    if (m_movingIndex != 0) Raise(DragHidden{});
    m_movingIndex = 0;
    m_lastStayW = m_lastStayH = -1;
}

bool SixFillGame::GuidanceAllowsLift(int id) const {
    if (!m_needNewbieTip) return true;
    // Guided pieces go in list order: with one piece placed, only position 1, the second, may be
    // lifted.
    return m_tables.PositionOf(id) == static_cast<int>(m_filledIndexs.size());
}

void SixFillGame::Frame(Touch touch, bool fingerOnPanel) {
    if (touch == Touch::Ended) {
        if (m_inputState == InputState::OnRequireMoving) {
            m_inputState = InputState::OnRequireUp;
        } else {
            // The finger went up before the piece was shown, so there is nothing to drop and the
            // piece is offered in the tray again.
            if (m_inputState == InputState::OnRequireDown && !Placed(m_handleIndex)) {
                SwitchTray(m_handleIndex, false);
                Raise(modes::Redraw{});
            }
            m_inputState = InputState::None;
        }
    }
    switch (m_inputState) {
        case InputState::None:
            HideMoving();
            break;
        case InputState::OnRequireDown: {
            const int id = m_handleIndex;
            // A refused lift stays in this state, showing nothing, until the touch ends.
            if (!m_tables.Has(id) || !GuidanceAllowsLift(id)) break;
            if (m_needNewbieTip) Raise(modes::NewbieTip{NewBieState::Close});
            m_movingIndex = id;
            Raise(DragShown{id});
            SwitchTray(id, true);
            if (fingerOnPanel) Raise(DragMoved{0});
            m_inputState = InputState::OnRequireMoving;
            Raise(modes::Redraw{});
            break;
        }
        case InputState::OnRequireMoving:
            if (m_tables.Has(m_handleIndex) && fingerOnPanel) {
                // Eases the piece up from the finger towards an offset of 2: 0.4, 0.72, 0.976.
                m_moveOffsetH += (2 - m_moveOffsetH) * 0.2f;
                Raise(DragMoved{m_moveOffsetH});
            }
            // The shadow's view follows the shadow: its reports raise the redraw when it changes.
            break;
        case InputState::OnRequireUp:
            Drop();
            break;
    }
}

// The shadow alone decides the drop: if it has cells they are filled, otherwise the piece returns
// to the tray. The finger's position is not looked at again.
void SixFillGame::Drop() {
    const int id = m_handleIndex;
    if (m_tables.Has(id)) {
        if (m_board.CanFillMovingSixs()) {
            m_board.FillCurrentShadow();
            if (!Placed(id)) m_filledIndexs.push_back(id);
            Raise(modes::UndoAvailable{true});
            SwitchTray(id, true);
            Raise(modes::Vibrate{});
            // The sound follows the number of pieces now placed, this one included.
            Raise(modes::PlaySound{PlaceSound(static_cast<int>(m_filledIndexs.size()))});
        } else {
            SwitchTray(id, false);
        }
    }
    m_inputState = InputState::None;
    HideMoving();
    if (m_board.IsFillOver() && !m_won) {
        m_won = true;
        Raise(modes::PlaySound{kFinishLineSound});
        Raise(modes::Won{});
    }
    // Has to come after the fill above, which reads the shadow; left in place, it would let the
    // next piece drop there without aiming.
    m_board.ClearShadowData();
    GuidanceAfterDrop();
    // A piece lifted off the board and returned to the tray may have been the last one placed.
    if (m_filledIndexs.empty()) Raise(modes::UndoAvailable{false});
    Raise(modes::Redraw{});
}

void SixFillGame::OnMovingStay(int w, int h) {
    const int id = m_movingIndex;
    if (!m_tables.Has(id)) return;
    if (m_needNewbieTip) {
        const auto& first = m_tables.sixsDict.at(id).front();
        // While guided, only the first cell of the piece's own solution gives a shadow, so it
        // cannot be dropped elsewhere.
        if (first != Cell{w, h}) return;
    }
    // Overlap reports repeat while the piece rests on a cell; the repeats stop here without a new
    // shadow or redraw.
    if (w == m_lastStayW && h == m_lastStayH) return;
    m_board.UpdateShadowSixsData(w, h, m_tables.sixsDict.at(id), id);
    m_lastStayW = w;
    m_lastStayH = h;
    Raise(modes::Redraw{});
}

void SixFillGame::OnMovingExit(int w, int h) {
    if (!m_tables.Has(m_movingIndex)) return;
    // An exit from some other cell leaves the shadow alone. The last stay is forgotten either way,
    // so the next report works the shadow out afresh.
    if (w == m_lastStayW && h == m_lastStayH) {
        m_board.ClearShadowData();
        Raise(modes::Redraw{});
    }
    m_lastStayW = m_lastStayH = -1;
}

void SixFillGame::CancelDrag() {
    if (m_inputState == InputState::None) return;
    // A piece lifted off the board has already left the placed list, so it too goes to the tray
    // and not back to its cells.
    if (!Placed(m_handleIndex)) SwitchTray(m_handleIndex, false);
    m_inputState = InputState::None;
    m_board.ClearShadowData();
    HideMoving();
    Raise(modes::Redraw{});
}

void SixFillGame::Restore() {
    // No undo during a drag, as the piece in hand is in neither the placed list nor the tray.
    if (m_inputState != InputState::None) return;
    m_lastStayW = m_lastStayH = -1;
    if (m_filledIndexs.empty()) {
        Raise(modes::UndoAvailable{false});
        return;
    }
    const int id = m_filledIndexs.back();
    m_filledIndexs.pop_back();
    m_board.ClearSixs(id);
    SwitchTray(id, false);
    if (m_filledIndexs.empty()) Raise(modes::UndoAvailable{false});
    GuidanceAfterDrop();
    Raise(modes::Redraw{});
}

void SixFillGame::Reset(bool guided) {
    m_finishStart = false;
    m_lastStayW = m_lastStayH = -1;
    m_filledIndexs.clear();
    m_inputState = InputState::None;
    m_handleIndex = 0;
    Raise(modes::UndoAvailable{false});
    GuidanceCheck(guided);
    m_board.ClearShadowData();
    for (int id : m_tables.sixsList) SwitchTray(id, false);
    // Hints stay on the board, and m_tipedIndexs is kept with them, so a piece already hinted is
    // not hinted again.
    m_board.ResetAllSixs();
    HideMoving();
    Raise(modes::Redraw{});
}

// Hints the first piece in list order that is no decoy, has no hint yet and does not cover all its
// solution cells. When none is left no event is raised.
void SixFillGame::GiveTip() {
    for (int id : m_tables.sixsList) {
        if (m_tables.IsDecoy(id)) continue;
        if (std::find(m_tipedIndexs.begin(), m_tipedIndexs.end(), id) != m_tipedIndexs.end()) continue;
        const auto& cells = m_tables.sixsDict.at(id);
        const bool right = std::all_of(cells.begin(), cells.end(), [&](const Cell& c) {
            const auto* cell = m_board.Find(c.first, c.second);
            return cell && cell->index == id;
        });
        if (right) continue;
        for (auto [w, h] : cells) m_board.SetTip(GetSixDictKey(w, h), id);
        m_tipedIndexs.push_back(id);
        Raise(HintShown{id});
        Raise(modes::Redraw{});
        return;
    }
}

void SixFillGame::GuidanceCheck(bool guided) {
    m_needNewbieTip = guided;
    Raise(modes::NewbieTip{guided ? NewBieState::TIP_1 : NewBieState::Close});
}

void SixFillGame::GuidanceAfterDrop() {
    if (!m_needNewbieTip) return;
    for (size_t i = 0; i < m_tables.sixsList.size(); ++i) {
        if (Placed(m_tables.sixsList[i])) continue;
        // Tips exist for the first three pieces: index 1 gives the state after TIP_1, and from
        // index 3 on no new tip is raised.
        if (i <= 2)
            Raise(modes::NewbieTip{
                static_cast<NewBieState>(static_cast<int>(NewBieState::TIP_1) + static_cast<int>(i))});
        return;
    }
}

}  // namespace hexfill
