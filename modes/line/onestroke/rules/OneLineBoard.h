#pragma once
// The rules of the one-stroke board: the stroke drawn by tapping the next point or by dragging
// past it along a line, double and one-way lines, one-segment undo, restart, the numbered hint,
// the five-step tutorial of the first level and the win. It knows no engine type: the board
// component feeds it the relay's input with the finger in board coordinates, redraws points and
// lines from its state and carries out the events it raises.
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "modes/line/common/InputState.h"
#include "modes/line/onestroke/rules/OneLineLevelModel.h"
#include "modes/line/pairs/rules/NewBieState.h"

// The sounds of a drawn segment, numbered as the game's sound list numbers them: Line1 to Line8
// by the count of drawn segments.
enum class OneLineSound : int {
    Line1 = 14,
    Line8 = 21,
};

namespace onelineboard {
struct Vibrate {
    bool operator==(const Vibrate&) const = default;
};
struct PlaySound {
    OneLineSound sound;
    bool operator==(const PlaySound&) const = default;
};
// SwitchRestoreSquareBlocksButton.
struct UndoAvailable {
    bool available;
    bool operator==(const UndoAvailable&) const = default;
};
// NewbieTip.
struct NewbieTip {
    NewBieState state;
    bool operator==(const NewbieTip&) const = default;
};
// A hint number on a point; it stays until the next level start.
struct ShowNumber {
    int point;
    int number;
    bool operator==(const ShowNumber&) const = default;
};
// A hint was given: take one hint item (the hint stays when there is none).
struct TakeOffItem {
    bool operator==(const TakeOffItem&) const = default;
};
// The last segment is drawn: every point plays its finish effect, and the board reports the
// solve 0.5 s later. The board counts as finished from now on.
struct Finishing {
    bool operator==(const Finishing&) const = default;
};
}  // namespace onelineboard

using OneLineBoardEvent =
    std::variant<onelineboard::Vibrate, onelineboard::PlaySound, onelineboard::UndoAvailable,
                 onelineboard::NewbieTip, onelineboard::ShowNumber, onelineboard::TakeOffItem,
                 onelineboard::Finishing>;

class OneLineBoard {
public:
    // The limit within which a drag counts as following a line, in degrees.
    static constexpr float kDragAngle = 10.0f;

    // Whether the record can be played: its lists agree and every index names a point.
    static bool IsPlayable(const OneLineLevelModel& model);

    // Starts a level (a record that is not playable gives an empty board that ignores input).
    // `tutorial`: the first level of the first style, in normal play and not yet solved.
    void InitBlock(const OneLineLevelModel& model, bool tutorial);

    // The relay's input; `finger` is the finger in board coordinates for OnInputEnter, nullopt
    // when it could not be mapped. Everything is ignored once the board is finished.
    void OnPostSquareInput(InputState input, int point, std::optional<OneLineVec2> finger = std::nullopt);
    // A tap; whether it drew a segment.
    bool OnBlockButtonDown(int point);
    bool OnBlockButtonEnter(int point);
    // A finger move; whether it drew at least one segment.
    bool OnInputEnter(std::optional<OneLineVec2> finger);
    void OnInputUP();
    void CheckFinished();

    void GiveTip();
    void ResetBlocks();    // restart
    void RestoreBlcoks();  // undo one segment

    // Some undrawn line may start or arrive at the point.
    bool IsCanClickPoint(int point) const;
    // The stroke may begin at the point: some undrawn line may start or arrive there.
    bool CanBeginAt(int point) const;
    // Some undrawn line leads from q to p.
    bool CheckPointToLine(int p, int q) const;
    // The tutorial step: the count of drawn segments while the tutorial runs and fewer than five
    // are drawn, else -1.
    int CheckOneLineDrawGuidanceIndex() const;
    // The drawing follows the solution order, or need not.
    bool bIsPathOk() const;
    // Whether a first touch on the point may begin the stroke in the tutorial.
    bool CheckGuidanceFirstPointClick(int point) const;

    // ---- state ----
    bool IsFinished() const { return m_isFinished; }
    int CurrClickPoint() const { return m_currClickPoint; }
    // The point the drag preview starts from; -1 when it is hidden.
    int PreviewPoint() const { return m_previewPoint; }
    int NeedLineCount() const { return m_needLineCount; }
    int TipIndex() const { return m_tipIndex; }
    const std::vector<int>& BestPath() const { return m_bestPath; }
    const std::vector<OneLineVec2>& Positions() const { return m_position; }
    // The drawn segments in order, each as the first traversal with its pair.
    const std::vector<int>& PathLine() const { return m_pathLine; }
    // The pairs of the traversals not drawn yet, in traversal order.
    std::vector<OneLineSegment> PathPoint() const;
    const std::vector<OneLineSegment>& LineInfo() const { return m_lineInfo; }
    // The traversal whose line view a traversal uses: the two passes of a double line share one.
    int ViewOf(int traversal) const { return m_viewOf[traversal]; }
    // The type of a traversal, which is the type of its view.
    int TypeOf(int traversal) const { return m_type[m_viewOf[traversal]]; }
    // By traversal: how often the line view it owns has been drawn (0 for one it does not own).
    std::vector<int> DrawnCounts() const;
    // By point: a drawn segment touches it.
    std::vector<bool> VisitedPoints() const;
    // Bumped by every change of the drawing, so the board redraws only when it must.
    int Revision() const { return m_revision; }

    // The events raised since the last call, in order.
    std::vector<OneLineBoardEvent> TakeEvents() { return std::exchange(m_events, {}); }

private:
    bool Joins(int t, int from, int to) const;
    bool Undrawn(int t) const { return m_left[m_firstOf[t]] > 0; }
    void DrawSegment(int t);
    void PlayAudio();
    void ReSet();
    void PlayOneLineGuidance(int n);
    void Raise(OneLineBoardEvent event) { m_events.push_back(std::move(event)); }

    std::vector<OneLineVec2> m_position;
    std::vector<OneLineSegment> m_lineInfo;
    std::vector<int> m_type;    // by traversal, as the level gives it
    std::vector<int> m_viewOf;  // by traversal
    std::vector<int> m_bestPath;
    std::vector<int> m_firstOf;  // by traversal: the first traversal with the same pair
    std::vector<int> m_pathLine;
    std::vector<int> m_left;  // by first traversal of a pair: how many with that pair are undrawn
    int m_currClickPoint = -1;
    int m_previewPoint = -1;
    int m_needLineCount = 0;
    int m_tipIndex = 0;
    int m_revision = 0;
    bool m_isFinished = false;
    bool m_tutorial = false;
    std::vector<OneLineBoardEvent> m_events;
};
