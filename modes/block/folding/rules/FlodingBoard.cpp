/*
 * Runs one folding level as a state machine: Start builds the grid, a touch chooses a colour, and
 * a swipe records a fold and starts a turn that repeated TurnStep calls carry to its end. A fold
 * colours the grid only when its turn completes, while an undo greys its cells as soon as its turn
 * starts. Folds, undo, restart and hint share the record list and the turn state. The view is not
 * called from here: results are queued as events, in the order they are raised.
 */
#include "modes/block/folding/rules/FlodingBoard.h"

#include <algorithm>
#include <cmath>

namespace folding {

float TurnTargetAngle(Dir dir) {
    return dir == Dir::EM_FINGER_MOVE_UP || dir == Dir::EM_FINGER_MOVE_DOWN ? 179.f : 180.f;
}

// The reset drops queued events too, and leaves m_playable false if the level is refused. `level`
// must not be this board's own level(), which the reset empties before it is read.
bool FlodingBoard::Start(const FlodingLevelModel& level, bool tutorial) {
    *this = FlodingBoard{};
    const int rows = level.m_nRow, columns = level.m_nColumn;
    if (rows < 1 || columns < 1 || rows > kMaxSide || columns > kMaxSide ||
        static_cast<int>(level.m_arrFlodBlockMap.size()) != rows * columns)
        return false;
    // Built in locals, so a refusal halfway through the cells leaves the board empty.
    Grid grid{rows, columns, {}};
    std::vector<Colour> asked;
    std::vector<bool> target;
    for (const FlodBlockModel& cell : level.m_arrFlodBlockMap) {
        const Colour colour = ColourOf(cell.m_Color);
        if (colour < 0 || colour == kGrayColour || (colour == kNilColour && cell.m_bTip)) return false;
        asked.push_back(colour);
        target.push_back(cell.m_bTip);
        grid.cells.push_back(cell.m_bTip ? kGrayColour : colour);
    }
    m_level = level;
    m_grid = std::move(grid);
    m_asked = std::move(asked);
    m_target = std::move(target);
    // A colour that only targets ask for is left out: without a cell on the board it has no group
    // to fold.
    for (Colour colour : m_grid.cells)
        if (IsGroup(colour) && std::find(m_listLevelAllColor.begin(), m_listLevelAllColor.end(), colour) ==
                                   m_listLevelAllColor.end())
            m_listLevelAllColor.push_back(colour);
    m_playable = true;
    m_bIsInGuidance = tutorial;
    UpdateGuidance();
    m_events.Raise(modes::UndoAvailable{false});
    m_events.Raise(modes::Redraw{});
    return true;
}

Colour FlodingBoard::StartColor(int cell) const {
    return IsTarget(cell) ? kGrayColour : AskedColor(cell);
}

std::optional<Colour> FlodingBoard::Chosen() const {
    if (!IsGroup(m_strMoveFlodingBlockColorKind)) return std::nullopt;
    return m_strMoveFlodingBlockColorKind;
}

std::optional<Dir> FlodingBoard::GuidanceDir() const {
    if (!m_bIsInGuidance) return std::nullopt;
    return m_listMoveStepRecord.empty() ? Dir::EM_FINGER_MOVE_RIGHT : Dir::EM_FINGER_MOVE_DOWN;
}

bool FlodingBoard::ChooseColor(int cell) {
    // ColorAt does not check its index, so the range test has to come first.
    if (Deaf() || Turning() || cell < 0 || cell >= static_cast<int>(m_grid.cells.size())) return false;
    const Colour colour = ColorAt(cell);
    if (!IsGroup(colour)) return false;
    m_strMoveFlodingBlockColorKind = colour;
    return true;
}

void FlodingBoard::TouchBegan(Point p) {
    if (Deaf() || Turning()) return;
    m_FingerMove_S = m_FingerMove_E = p;
}

void FlodingBoard::TouchMoved(Point p) {
    if (Deaf() || Turning()) return;
    m_FingerMove_E = p;
    const float dx = m_FingerMove_E.x - m_FingerMove_S.x, dy = m_FingerMove_E.y - m_FingerMove_S.y;
    // From (0, 0) to (80, -70) the distance is about 106, which is enough, and the larger
    // horizontal part makes it a swipe to the right.
    if (std::sqrt(dx * dx + dy * dy) <= DETECTION_DISTANCE) return;
    Dir dir;
    if (std::fabs(dy) > std::fabs(dx))
        dir = dy > 0 ? Dir::EM_FINGER_MOVE_UP : Dir::EM_FINGER_MOVE_DOWN;
    else
        dir = dx > 0 ? Dir::EM_FINGER_MOVE_RIGHT : Dir::EM_FINGER_MOVE_LEFT;
    MoveFlodingBlocksByKind(dir);
    // The start moves up even when the fold was refused, so a longer drag tries again only after
    // another DETECTION_DISTANCE.
    m_FingerMove_S = m_FingerMove_E;
}

bool FlodingBoard::MoveFlodingBlocksByKind(Dir dir) {
    if (Deaf() || Turning()) return false;
    if (m_bIsInGuidance && GuidanceDir() != dir) return false;
    const auto chosen = Chosen();
    if (!chosen) return false;
    std::vector<int> group = GroupOf(m_grid, *chosen);
    auto targets = FoldTargets(m_grid, *chosen, dir);
    if (!targets) return false;
    // The record is kept before the turn starts, because the burst, the completion and the
    // lesson's count all read it. `group` is copied here and moved into the turn only after the
    // anchor has been taken from it.
    m_listMoveStepRecord.push_back({group, *targets, Opposite(dir)});
    m_bIsFlodBlockMoving = true;
    const int anchor = TurnAnchor(group, m_grid.columns, dir);
    std::vector<Colour> colours(group.size(), *chosen);
    StartTurn({std::move(group), std::move(colours), dir, anchor}, After::Front);
    UpdateGuidance();
    // This follows UpdateGuidance on purpose: the lesson's second fold ends the lesson there, and
    // undo is then offered at once.
    m_events.Raise(modes::UndoAvailable{!m_listMoveStepRecord.empty() && !m_bIsInGuidance});
    return true;
}

void FlodingBoard::StartTurn(TurnStarted turn, After completion) {
    m_turning = true;
    m_completion = completion;
    m_angle = 0;
    m_targetAngle = TurnTargetAngle(turn.dir);
    m_turnDir = turn.dir;
    m_bAnimatorPlayed = false;
    // The view must hear of the turn before any effect of its first step.
    m_events.Raise(std::move(turn));
    TurnStep();
}

void FlodingBoard::TurnStep() {
    if (!m_turning) return;
    // Each step leaves 86% of the remaining angle. From 180 degrees the effects play at the 11th
    // step (about 34 left) and the turn arrives at the 21st (about 7.6 left), some 0.4 seconds
    // after the start.
    m_angle += (m_targetAngle - m_angle) * kTurnSlerp;
    const float left = std::fabs(m_targetAngle - m_angle);
    // The effects come before the arrival, also for a turn that starts close to its end.
    if (!m_bAnimatorPlayed && left < kTurnEffectAngle) {
        m_bAnimatorPlayed = true;
        m_events.Raise(modes::Vibrate{});
        m_events.Raise(modes::PlaySound{kFoldSound});
        // Only a fold bursts. The record list can be empty here when a restart came during the
        // turn.
        if (!m_bIsReverAnimation && !m_listMoveStepRecord.empty())
            m_events.Raise(
                Burst{m_listMoveStepRecord.back().m_listToBlockList, m_strMoveFlodingBlockColorKind});
    }
    if (left >= kTurnDoneAngle) return;
    m_angle = m_targetAngle;
    m_turning = false;
    if (m_completion == After::Front)
        AfterMoveFront();
    else
        AfterMoveBack();
    // Both flags are cleared whichever way the turn went, since a fold undone while turning has
    // both set.
    m_bIsReverAnimation = false;
    m_bIsFlodBlockMoving = false;
}

void FlodingBoard::AfterMoveFront() {
    // A restart or the hint during the turn has emptied the records, and then the cells keep their
    // starting colours.
    if (!m_listMoveStepRecord.empty()) {
        for (int cell : m_listMoveStepRecord.back().m_listToBlockList)
            m_grid.cells[static_cast<size_t>(cell)] = m_strMoveFlodingBlockColorKind;
        m_events.Raise(modes::Redraw{});
    }
    m_events.Raise(TurnCleared{});
    // The win is tested first: a board without grey has no cell to fold onto either and would
    // otherwise count as a dead end.
    if (NoGrayLeft(m_grid))
        GameOver();
    else if (!AnyFoldPossible(m_grid, m_listLevelAllColor))
        m_events.Raise(DeadEnd{});
}

void FlodingBoard::AfterMoveBack() {
    if (!m_listMoveStepRecord.empty()) {
        // The record stays until the undo's turn has ended, so until then Records() still counts
        // the fold being undone.
        m_listMoveStepRecord.pop_back();
        m_events.Raise(modes::UndoAvailable{!m_listMoveStepRecord.empty()});
    }
    m_events.Raise(TurnCleared{});
}

bool FlodingBoard::ReturnToLastStep() {
    if (Deaf() || m_bIsInGuidance) return false;
    if (m_bIsFlodBlockMoving && !m_bIsReverAnimation) {
        // The fold still turns: it goes back to rest and is dropped; its cells never changed.
        m_bIsReverAnimation = true;
        m_completion = After::Back;
        // The running turn keeps its copies and its current angle and only changes its target:
        // undone at 100 degrees, the next step brings it to 86.
        m_targetAngle = 0;
        m_bAnimatorPlayed = false;
        return true;
    }
    if (m_bIsReverAnimation || m_listMoveStepRecord.empty()) return false;
    const MoveStepRecord record = m_listMoveStepRecord.back();
    m_bIsReverAnimation = true;
    // The copies show the colour the cells had before they go grey again.
    std::vector<Colour> colours;
    for (int cell : record.m_listToBlockList) colours.push_back(ColorAt(cell));
    const int anchor = TurnAnchor(record.m_listToBlockList, m_grid.columns, record.m_emFromDir);
    StartTurn({record.m_listToBlockList, std::move(colours), record.m_emFromDir, anchor}, After::Back);
    // A fold lands on grey cells and only targets start grey, so StartColor makes these cells grey
    // again. The grid is now ahead of the records, and Turning() keeps new folds out until
    // AfterMoveBack drops the record.
    for (int cell : record.m_listToBlockList) m_grid.cells[static_cast<size_t>(cell)] = StartColor(cell);
    m_events.Raise(modes::Redraw{});
    return true;
}

void FlodingBoard::ResetCells() {
    for (size_t i = 0; i < m_grid.cells.size(); ++i) m_grid.cells[i] = StartColor(static_cast<int>(i));
    m_events.Raise(modes::Redraw{});
}

bool FlodingBoard::ResetGameToBegeining() {
    if (!m_playable) return false;
    if (m_bIsInGuidance) {
        if (m_listMoveStepRecord.empty()) return false;
        // In the lesson the cells are not put back here; StartAgain leaves that to a new Start of
        // the level.
        m_listMoveStepRecord.clear();
        m_events.Raise(StartAgain{});
        return true;
    }
    if (m_bIsGameOver || m_listMoveStepRecord.empty()) return false;
    ResetCells();
    // A running turn goes on to its end, without its copies and with nothing left to do.
    if (Turning()) m_events.Raise(TurnCleared{});
    m_listMoveStepRecord.clear();
    m_events.Raise(modes::UndoAvailable{false});
    if (!Turning()) m_strMoveFlodingBlockColorKind = -1;
    return true;
}

bool FlodingBoard::GameTip() {
    if (Deaf() || m_bIsInGuidance || m_bUseTip) return false;
    // The result is ignored, as the hint is also given when there is no fold to take back.
    ResetGameToBegeining();
    m_bUseTip = true;
    m_events.Raise(modes::Redraw{});
    m_events.Raise(TakeHintItem{});
    // A turn still running lost its copies with the restart, or before it.
    m_listMoveStepRecord.clear();
    m_events.Raise(modes::UndoAvailable{false});
    return true;
}

void FlodingBoard::UpdateGuidance() {
    if (!m_bIsInGuidance) return;
    // Folds count from the start of their turn: none gives step 1, one gives step 2, and the
    // second ends the lesson while it is still turning.
    const size_t done = m_listMoveStepRecord.size();
    if (done < 2) {
        m_events.Raise(GuideStep{static_cast<int>(done) + 1});
        return;
    }
    m_bIsInGuidance = false;
    m_events.Raise(GuideStep{0});
}

void FlodingBoard::GameOver() {
    m_bIsGameOver = true;
    m_events.Raise(modes::PlaySound{kWinSound});
    WinCells win;
    for (size_t i = 0; i < m_grid.cells.size(); ++i)
        if (m_grid.cells[i] != kNilColour) win.cells.push_back(static_cast<int>(i));
    m_events.Raise(std::move(win));
    m_events.Raise(modes::Won{});
}

}  // namespace folding
