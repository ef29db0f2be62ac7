#pragma once
// The folding board's rules, apart from its views. The player chooses a colour by touching one of
// its cells and swipes; the whole group of that colour folds across its outer edge on the side
// of the swipe, allowed only when every cell it lands on is grey. A fold is a turn that the view
// shows and the rules time (TurnStep every kTurnInterval): the landed cells take the colour when
// the turn ends. Undo turns the newest fold back (also one still turning), restart puts every
// cell back, the hint (once a level) marks what each target asks for. Solved when no grey cell
// is left; the colours the targets ask for are not checked, as the levels are written for that.
// The first level of the first style teaches two folds: right, then down.
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "modes/block/folding/rules/FlodingLevelModel.h"
#include "modes/block/folding/rules/FoldGeometry.h"
#include "modes/common/BoardEvents.h"

namespace folding {

// The sounds, numbered as the game's sound list numbers them: the turn's, the win's.
inline constexpr int kFoldSound = 22;
inline constexpr int kWinSound = 2;

// The turn: a step every kTurnInterval seconds (the first at once) brings the turn kTurnSlerp of
// the way to its target; below kTurnEffectAngle from it the mid-turn effects play once, below
// kTurnDoneAngle it has arrived.
inline constexpr double kTurnInterval = 0.02;
inline constexpr float kTurnSlerp = 0.14f;
inline constexpr float kTurnEffectAngle = 38;
inline constexpr float kTurnDoneAngle = 8;
// How far a turn goes: just short of a half turn for up and down, a half turn for left and right.
float TurnTargetAngle(Dir dir);

// Screen units, y up.
struct Point {
    float x = 0;
    float y = 0;
};

// One fold, for undo: the group as it was, the cells it landed on (in the same order) and the
// way back.
struct MoveStepRecord {
    std::vector<int> m_listFromBlockList;
    std::vector<int> m_listToBlockList;
    Dir m_emFromDir = Dir::EM_FINGER_MOVE_UP;
    bool operator==(const MoveStepRecord&) const = default;
};

// ---- what the board asks of its view, in order ----
// A turn begins: copies of `cells` showing `colours` turn across the fold line by `anchor` in
// `dir` (an undo's copies turn back onto the group). The view lays them out and draws
// TurnAngle() after each step.
struct TurnStarted {
    std::vector<int> cells;
    std::vector<Colour> colours;
    Dir dir = Dir::EM_FINGER_MOVE_UP;
    int anchor = -1;
    bool operator==(const TurnStarted&) const = default;
};
// The turning copies are gone and the turn is at rest: at the end of a turn, or removed by a
// restart or the hint while a turn runs on.
struct TurnCleared {
    bool operator==(const TurnCleared&) const = default;
};
// The cells a fold is covering burst in the colour's burst colour.
struct Burst {
    std::vector<int> cells;
    Colour colour = kGrayColour;
    bool operator==(const Burst&) const = default;
};
// The beginner hand: step 1 (fold right) or 2 (fold down); 0 when the lesson is over.
struct GuideStep {
    int step = 0;
    bool operator==(const GuideStep&) const = default;
};
// No fold is left: the "FlodingMove" toast.
struct DeadEnd {
    bool operator==(const DeadEnd&) const = default;
};
// The hint was given: the view takes one hint item.
struct TakeHintItem {
    bool operator==(const TakeHintItem&) const = default;
};
// The level starts again from its record (a restart during the lesson): new looks, the lesson
// decided again.
struct StartAgain {
    bool operator==(const StartAgain&) const = default;
};
// The cells that play the win animation: every cell that is no brick.
struct WinCells {
    std::vector<int> cells;
    bool operator==(const WinCells&) const = default;
};

using FlodingEvent =
    std::variant<modes::PlaySound, modes::Vibrate, modes::UndoAvailable, modes::Redraw, modes::Won,
                 TurnStarted, TurnCleared, Burst, GuideStep, DeadEnd, TakeHintItem, StartAgain, WinCells>;

class FlodingBoard {
public:
    static constexpr float DETECTION_DISTANCE = 100;  // swipe threshold, screen units

    // A new level: every cell at its start, nothing chosen, no undo, no hint. `tutorial`: the
    // lesson runs (the first fold must go right, the second down; undo and hint do nothing).
    // False for a record no parse gives (no cells, or cells that do not fill the grid): the board
    // is then empty and takes no input.
    bool Start(const FlodingLevelModel& level, bool tutorial);

    // ---- input ----
    // A touch down on a cell: a coloured one (neither grey nor a brick) makes its colour the
    // chosen one, unless a turn runs or the level is won. True when it did.
    bool ChooseColor(int cell);
    // The first touch: began, then each move. A move further than DETECTION_DISTANCE from the
    // start attempts a fold in its main direction (a tie is horizontal) and starts the count
    // again from there. Both are ignored while a turn runs or the level is won.
    void TouchBegan(Point p);
    void TouchMoved(Point p);
    // The fold of the chosen colour in `dir`, when legal: a record is kept and the turn starts.
    bool MoveFlodingBlocksByKind(Dir dir);
    // One step of the running turn; nothing when none runs.
    void TurnStep();

    // ---- the page's keys ----
    // Undo: during a fold's turn the turn goes back and the fold is dropped; otherwise the newest
    // fold turns back and its cells are grey again. Ignored in the lesson, after the win, during
    // an undo's turn and without a fold. True when something was undone.
    bool ReturnToLastStep();
    // Restart: every cell back at its start, no undo; the chosen colour stays while a turn runs
    // (the turn runs on without copies). In the lesson, after a fold, the level starts again.
    // Ignored after the win and before the first fold. True when something was restarted.
    bool ResetGameToBegeining();
    // The hint, once a level: a restart, then every target shows what it asks for (it stays grey
    // for the rules) and one hint item is taken. Ignored in the lesson and after the win.
    bool GameTip();

    std::vector<FlodingEvent> TakeEvents() { return m_events.Take(); }

    // ---- state ----
    bool Playable() const { return m_playable; }
    bool Solved() const { return m_bIsGameOver; }
    bool Turning() const { return m_bIsFlodBlockMoving || m_bIsReverAnimation; }
    bool IsFolding() const { return m_bIsFlodBlockMoving; }
    bool IsReversing() const { return m_bIsReverAnimation; }
    bool UseTip() const { return m_bUseTip; }
    bool InGuidance() const { return m_bIsInGuidance; }
    // The direction the lesson asks for next; nullopt outside it.
    std::optional<Dir> GuidanceDir() const;

    int rows() const { return m_grid.rows; }
    int columns() const { return m_grid.columns; }
    const Grid& grid() const { return m_grid; }
    Colour ColorAt(int cell) const { return m_grid.cells[static_cast<size_t>(cell)]; }
    std::string_view ColorNameAt(int cell) const { return NameOf(ColorAt(cell)); }
    // The colour a cell starts with (grey for a target) and the one a target asks for.
    Colour StartColor(int cell) const;
    Colour AskedColor(int cell) const { return m_asked[static_cast<size_t>(cell)]; }
    bool IsTarget(int cell) const { return m_target[static_cast<size_t>(cell)]; }
    // The chosen colour; nullopt when none.
    std::optional<Colour> Chosen() const;
    // The colours of the starting coloured cells, each once, by first appearance.
    const std::vector<Colour>& LevelColors() const { return m_listLevelAllColor; }
    const std::vector<MoveStepRecord>& Records() const { return m_listMoveStepRecord; }
    // The running turn: how far it has turned (degrees from rest) and its direction.
    float TurnAngle() const { return m_angle; }
    Dir TurnDirection() const { return m_turnDir; }
    const FlodingLevelModel& level() const { return m_level; }

private:
    enum class After { Front, Back };
    bool Deaf() const { return !m_playable || m_bIsGameOver; }
    void StartTurn(TurnStarted turn, After completion);
    void AfterMoveFront();
    void AfterMoveBack();
    void UpdateGuidance();
    void ResetCells();
    void GameOver();

    FlodingLevelModel m_level;
    Grid m_grid;
    std::vector<Colour> m_asked;
    std::vector<bool> m_target;
    std::vector<Colour> m_listLevelAllColor;
    std::vector<MoveStepRecord> m_listMoveStepRecord;
    Colour m_strMoveFlodingBlockColorKind = -1;
    bool m_playable = false;
    bool m_bIsFlodBlockMoving = false;
    bool m_bIsReverAnimation = false;
    bool m_bIsGameOver = false;
    bool m_bUseTip = false;
    bool m_bIsInGuidance = false;

    // The turn.
    bool m_turning = false;
    After m_completion = After::Front;
    float m_angle = 0;
    float m_targetAngle = 0;
    Dir m_turnDir = Dir::EM_FINGER_MOVE_UP;
    bool m_bAnimatorPlayed = false;

    Point m_FingerMove_S;
    Point m_FingerMove_E;
    modes::EventQueue<FlodingEvent> m_events;
};

}  // namespace folding
