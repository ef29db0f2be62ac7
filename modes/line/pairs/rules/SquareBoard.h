#pragma once
// The rules of the connect-the-pairs board: strokes that start, resume and cut lines, the
// diagonal corner rule, the move and pair counts, the win, one-step undo, restart, the paid tip
// and the beginner hint. It knows no engine type: the board component feeds it the relay's
// input as moves and carries out the events it raises (sounds, cell effects, bus messages,
// redraws of its pieces, the finish).
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "modes/common/BoardEvents.h"
#include "modes/line/common/InputState.h"
#include "modes/line/common/LineDirection.h"
#include "modes/line/pairs/rules/SquareLevelModel.h"
#include "modes/line/pairs/rules/SquareLevelScoreData.h"

namespace pairs {

// Lines by the terminal they were started from; each line holds its key first.
using SquarePaths = std::map<int, std::vector<int>>;

// The sounds the board asks for, numbered as the game's sound list numbers them.
enum class SquareSound : int32_t {
    FinishLine = 2,
    Tip = 4,
    CanelLine = 13,
    Line1 = 14,  // Line1 to Line8: a pair joined, by the count of joined pairs
    Line8 = 21,
};
constexpr modes::PlaySound Sound(SquareSound sound) {
    return {static_cast<int>(sound)};
}

// A named effect on one cell ("FlickerAnimation", "StopAnimation", "CompleteAnimation",
// "Shinning").
struct CellEffect {
    int id;
    std::string_view handler;
    bool operator==(const CellEffect&) const = default;
};
// ChangeInputImageColor: the colour of the pair being drawn, -1 for none.
struct InputColor {
    int colorIndex;
    bool operator==(const InputColor&) const = default;
};
// OnScoreChange with the record as it is now.
struct ScoreChanged {
    SquareLevelScoreData data;
    bool operator==(const ScoreChanged&) const = default;
};

// The shared events mean here: UndoAvailable the page's undo button, NewbieTip the beginner
// hint, Redraw every cell cleared and Pieces() drawn, Won the finish (GameFinished() gives its
// value), FinishCancelled a pending win taken back (restart, undo or a new level).
using SquareBoardEvent =
    std::variant<modes::PlaySound, modes::Vibrate, modes::UndoAvailable, modes::NewbieTip, modes::Redraw,
                 modes::Won, modes::FinishCancelled, CellEffect, InputColor, ScoreChanged>;

// One input of the touch relay: a pointer down on a cell, the pointer entering a cell during the
// touch, or the touch ended (cell -1).
struct SquareMove {
    InputState input = InputState::None;
    int cell = -1;
    bool operator==(const SquareMove&) const = default;
};

// One cell's line piece: SetBlock(inLine, outLine, imageIndex, needMask, needTipLight).
struct SquarePiece {
    int id;
    LineDirection inLine;
    LineDirection outLine;
    int imageIndex;
    bool needMask;
    bool needTipLight;
    bool operator==(const SquarePiece&) const = default;
};

struct SquareBoardState {
    std::map<int, int> targetPair;   // each terminal to its partner, both ways
    std::map<int, int> targetImage;  // each terminal to its pair's colour index
    std::set<int> cells;             // ids that have a cell; the other positions are holes
    int currentTargetBlock = -1;     // the terminal keying the current (or last) stroke's line
    int previousBlock = -1;          // the head: where that line ends
    int sideNum = 0;
    bool isFinished = false;
    bool needNewbieTip = false;
    SquarePaths paths;
    SquarePaths backPaths;  // this stroke: lines it cut, as they were, by the cell of the cut
    SquarePaths tipPaths;   // each terminal's solution line, from it to its partner
    std::vector<int> tipOrder;
    int lastMovedTarget = -1;
    std::vector<SquarePaths> restorePaths;  // the undo stack; at most one entry
    std::map<int, int> tipedPair;
    std::optional<SquarePaths> lastPath;  // the snapshot of the latest pointer down
    std::optional<SquareLevelScoreData> lastScoreData;
    SquareLevelScoreData scoreData;  // kept across levels
};

class SquareBoard {
public:
    // Starts a level: the board is built afresh, the score record keeps its best unless `best`
    // is given (nullopt keeps the previous level's); `newbie` switches the beginner hint on.
    void Start(const SquareLevelModel& levelModel, std::optional<int> best, bool newbie);

    // The relay's input as a move, checked and carried out; false when the board refuses it:
    // once the level is won, a down on a hole, a step it does not allow, or an input it does not
    // take (an exit). An accepted step is redrawn and checked for the win; a down is redrawn
    // always.
    bool Apply(SquareMove move);
    void OnBlockButtonDown(int blockID, bool isTip);
    // Returns whether the step was accepted.
    bool OnBlockButtonEnter(int blockID, bool isTip);
    void OnInputUP();
    void UpdateCheckFinishedInfo(int blockID, bool isTip);

    void ResetBlocks();    // restart
    void RestoreBlcoks();  // undo
    // The tip. `takeOffItem` pays one hint item after the tip is drawn; it is asked only
    // when there is a tip to give; an empty wallet leaves the tip standing.
    void GiveTip(const std::function<bool()>& takeOffItem);
    // The solution line the next tip draws, if any pair is not drawn as its solution.
    std::optional<std::vector<int>> GetTipPath() const;

    // Every pair is joined; the board takes no input until a restart, an undo of the pending
    // win or the next level.
    bool Solved() const { return m_state.isFinished; }
    // The timed end of a win: the value for OnFinishLevel, max(moves, totalStep); nullopt when
    // the win was taken back meanwhile or was already reported.
    std::optional<int> GameFinished();

    // What the redraw draws, every cell cleared first.
    std::vector<SquarePiece> Pieces() const;
    void GetFinishedData(int& finishedPair, int& paint) const;

    const SquareBoardState& State() const { return m_state; }
    bool HasCell(int id) const;
    bool IsTerminal(int id) const { return m_state.targetPair.count(id) > 0; }
    // The events raised since the last call, in order.
    std::vector<SquareBoardEvent> TakeEvents() { return m_events.Take(); }

    // Geometry on a side x side grid.
    static std::map<LineDirection, int> GetAroundBlock(int blockID, int side);
    static LineDirection GetDirection(int lastCell, int nextCell, int side);
    static LineDirection GetDirection2(int lastCell, int nextCell, int side);
    static LineDirection ReverseDirection(LineDirection dir);
    int GetVaildCornerID(int blockID, LineDirection dir) const;
    bool IsLinedBlock(int id) const;

private:
    std::optional<int> LineKeyOf(int id) const;
    void BackLastStep();
    void PushUndo();
    void ResetScoreData();
    void OnGameFinished();
    void ReplayTip(const std::vector<int>& S);
    void OnTipOver();
    void UpdateNewbieTip();
    int GetNewbieTarget() const;
    void CancelPendingFinish();
    bool CanRestore(int savedAt, int cutAt) const;
    template <class E>
    void Raise(E event) {
        m_events.Raise(std::move(event));
    }
    void ScoreChange() { Raise(ScoreChanged{m_state.scoreData}); }

    SquareBoardState m_state;
    bool m_finishPending = false;
    modes::EventQueue<SquareBoardEvent> m_events;
};

}  // namespace pairs
