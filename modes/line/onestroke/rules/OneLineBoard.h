#pragma once
// The rules of the one-stroke board: the stroke drawn by tapping the next point or by dragging
// past it along a line, double and one-way lines, one-segment undo, restart, the numbered hint,
// the five-step tutorial of the first level and the win. It knows no engine type: the board
// component feeds it the relay's input with the finger in board coordinates, redraws points and
// lines from its state and carries out the events it raises.
#include <optional>
#include <variant>
#include <vector>

#include "modes/common/BoardEvents.h"
#include "modes/common/MoveHistory.h"
#include "modes/line/common/InputState.h"
#include "modes/line/onestroke/rules/OneLineLevelModel.h"

namespace onestroke {

// The sounds of a drawn segment, numbered as the game's sound list numbers them: Line1 to Line8
// by the count of drawn segments.
enum class OneLineSound : int {
    Line1 = 14,
    Line8 = 21,
};

// A hint number on a point; it stays until the next level start.
struct ShowNumber {
    int point = 0;
    int number = 0;
    bool operator==(const ShowNumber&) const = default;
};
// A hint was given: take one hint item (the hint stays when there is none).
struct TakeOffItem {
    bool operator==(const TakeOffItem&) const = default;
};

// What the board raises for its view, in order. modes::Won comes with the last segment: every
// point shows its finish effect, and the board counts as finished from then on.
using OneLineBoardEvent = std::variant<modes::Vibrate, modes::PlaySound, modes::UndoAvailable,
                                       modes::NewbieTip, modes::Won, ShowNumber, TakeOffItem>;

// One segment of the stroke: the traversal drawn and the point the stroke reaches along it.
struct StrokeMove {
    int line = -1;
    int to = -1;
    bool operator==(const StrokeMove&) const = default;
};

class OneLineBoard {
public:
    // The limit within which a drag counts as following a line, in degrees.
    static constexpr float kDragAngle = 10.0f;

    // Whether the record can be played: its lists agree and every index names a point.
    static bool IsPlayable(const OneLineLevelModel& model);

    // Starts a level (a record that is not playable gives an empty board that ignores input).
    // `tutorial`: the first level of the first style, in normal play and not yet solved.
    void Start(const OneLineLevelModel& model, bool tutorial);

    // The move is allowed: the board is not finished, the stroke stands at a point, the traversal
    // is undrawn and joins that point to `to` (a one-way line only forward), and `to` is usable.
    bool CanApply(StrokeMove move) const;
    // Draws the segment when allowed; false, and nothing changed, otherwise. The finish test is
    // CheckFinished's.
    bool Apply(StrokeMove move);
    // Takes back the last segment; false when nothing is drawn.
    bool Undo();
    // Every traversal of a playable level is drawn.
    bool Solved() const;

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
    // Solved, or nothing to play: input is ignored until the next start.
    bool IsFinished() const { return m_isFinished; }
    int CurrClickPoint() const { return m_currClickPoint; }
    // The point the drag preview starts from; -1 when it is hidden.
    int PreviewPoint() const { return m_previewPoint; }
    int NeedLineCount() const { return m_needLineCount; }
    int TipIndex() const { return m_tipIndex; }
    const std::vector<int>& BestPath() const { return m_bestPath; }
    const std::vector<OneLineVec2>& Positions() const { return m_position; }
    // The drawn segments in order, each as the first traversal with its pair.
    std::vector<int> PathLine() const;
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
    std::vector<OneLineBoardEvent> TakeEvents() { return m_events.Take(); }

private:
    // A drawn segment: the first traversal with its pair, and the point the stroke left.
    struct DrawnStep {
        int line = 0;
        int from = -1;
    };

    int Drawn() const { return static_cast<int>(m_history.Size()); }
    bool Joins(int t, int from, int to) const;
    bool Undrawn(int t) const { return m_left[m_firstOf[t]] > 0; }
    void PlayAudio();
    void ReSet();
    void PlayOneLineGuidance(int n);

    std::vector<OneLineVec2> m_position;
    std::vector<OneLineSegment> m_lineInfo;
    std::vector<int> m_type;    // by traversal, as the level gives it
    std::vector<int> m_viewOf;  // by traversal
    std::vector<int> m_bestPath;
    std::vector<int> m_firstOf;  // by traversal: the first traversal with the same pair
    std::vector<int> m_left;     // by first traversal of a pair: how many with that pair are undrawn
    // The drawing itself, oldest segment first; it holds every traversal, so undo reaches back to
    // an empty board.
    modes::MoveHistory<DrawnStep> m_history{0};
    int m_currClickPoint = -1;
    int m_previewPoint = -1;
    int m_needLineCount = 0;
    int m_tipIndex = 0;
    int m_revision = 0;
    bool m_isFinished = false;
    bool m_tutorial = false;
    modes::EventQueue<OneLineBoardEvent> m_events;
};

}  // namespace onestroke
