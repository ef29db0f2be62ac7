#pragma once
// One hexagon-fill level in play: the piece tables, the board, the tray's state, the piece in
// hand and its drag, drops, undo, restart, hints, the guided first level and the win. The view
// hands it touches, the frame's first touch and the overlap reports, and carries out its events.
#include <map>
#include <variant>
#include <vector>

#include "modes/block/hexfill/rules/SixBoard.h"
#include "modes/block/hexfill/rules/SixFillLevelModel.h"
#include "modes/block/hexfill/rules/SixPieces.h"
#include "modes/common/BoardEvents.h"

namespace hexfill {

enum class InputState { None = 0, OnRequireDown = 1, OnRequireMoving = 2, OnRequireUp = 3 };

// A piece was taken in hand: the dragged copy starts at this scale (half from the tray).
struct DragStarted {
    int id = 0;
    float scale = 1;
    bool operator==(const DragStarted&) const = default;
};
// The dragged copy shows the piece under the finger.
struct DragShown {
    int id = 0;
    bool operator==(const DragShown&) const = default;
};
// One frame of following the finger, `offset` rows beyond the first above it.
struct DragMoved {
    float offset = 0;
    bool operator==(const DragMoved&) const = default;
};
struct DragHidden {
    bool operator==(const DragHidden&) const = default;
};
// A hint shows on the piece's solution cells; one hint item is taken.
struct HintShown {
    int id = 0;
    bool operator==(const HintShown&) const = default;
};

using SixFillEvent =
    std::variant<modes::PlaySound, modes::Vibrate, modes::UndoAvailable, modes::NewbieTip, modes::Won,
                 modes::Redraw, DragStarted, DragShown, DragMoved, DragHidden, HintShown>;

// The sounds a drop plays: Line1 (14) to Line7 (20) for 1 to 7 pieces down, Line8 (21) beyond.
constexpr int PlaceSound(int piecesOnBoard) {
    return 13 + (piecesOnBoard < 1 ? 1 : piecesOnBoard > 8 ? 8 : piecesOnBoard);
}
inline constexpr int kFinishLineSound = 2;

class SixFillGame {
public:
    // The frame's first touch, as the view reads it.
    enum class Touch { None, Held, Ended };

    // Starts a level. `guided`: the first level of the first style, never finished, in normal
    // play; `finished`: a level already finished in normal play, opened solved.
    void Init(const SixFillLevelModel& level, bool guided, bool finished);

    // A touch down on a tray piece, and on a placed piece.
    void OnRequirementDown(int id);
    void OnBlockDown(int id);
    // Once a frame, with the first touch. `fingerOnPanel`: the finger's point converts into the
    // dragged piece's parent rect.
    void Frame(Touch touch, bool fingerOnPanel = true);
    // Overlap reports: the cell under the dragged piece's first hexagon, and a cell left.
    void OnMovingStay(int w, int h);
    void OnMovingExit(int w, int h);

    // The piece in hand goes back to the tray without a drop (the page closes under the finger).
    void CancelDrag();
    void Restore();
    void Reset(bool guided);
    void GiveTip();

    std::vector<SixFillEvent> TakeEvents() { return m_events.Take(); }

    const PieceTables& tables() const { return m_tables; }
    const SixBoard& board() const { return m_board; }
    const SixFillLevelModel& model() const { return m_model; }
    InputState inputState() const { return m_inputState; }
    int handleIndex() const { return m_handleIndex; }
    // The piece the dragged copy shows; 0 while hidden.
    int movingIndex() const { return m_movingIndex; }
    float moveOffsetH() const { return m_moveOffsetH; }
    const std::vector<int>& filledIndexs() const { return m_filledIndexs; }
    const std::vector<int>& tipedIndexs() const { return m_tipedIndexs; }
    bool needNewbieTip() const { return m_needNewbieTip; }
    bool finishStart() const { return m_finishStart; }
    bool won() const { return m_won; }
    // Whether the tray shows the piece available (not on the board, not in hand).
    bool TrayAvailable(int id) const;
    std::pair<int, int> lastStay() const { return {m_lastStayW, m_lastStayH}; }

private:
    void SwitchTray(int id, bool isEmpty);
    bool Placed(int id) const;
    void HideMoving();
    void Drop();
    bool GuidanceAllowsLift(int id) const;
    void GuidanceCheck(bool guided);
    void GuidanceAfterDrop();
    void ShowSolved();
    void Raise(SixFillEvent e) { m_events.Raise(std::move(e)); }

    SixFillLevelModel m_model;
    PieceTables m_tables;
    SixBoard m_board;
    std::map<int, bool> m_trayEmpty;
    InputState m_inputState = InputState::None;
    int m_handleIndex = 0;
    int m_movingIndex = 0;
    float m_moveOffsetH = 0;
    std::vector<int> m_filledIndexs;
    std::vector<int> m_tipedIndexs;
    bool m_needNewbieTip = false;
    bool m_finishStart = false;
    bool m_won = false;  // one settlement per start, however often the last piece goes down
    int m_lastStayW = -1, m_lastStayH = -1;
    modes::EventQueue<SixFillEvent> m_events;
};

}  // namespace hexfill
