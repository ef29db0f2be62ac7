#pragma once
// The fill board's rules, apart from its views: one path from the start cell through
// neighbouring cells; entering a cell of the path cuts the path back to it; a diagonal move is
// completed through a corner cell; solved when the path covers every cell that is not a hole.
// The board component turns touches into these calls, carries out the events they raise and
// draws Pieces(). There is no undo and no restart.
#include <optional>
#include <variant>
#include <vector>

#include "modes/common/BoardEvents.h"
#include "modes/line/common/LineDirection.h"
#include "modes/line/fill/rules/FillLevelModel.h"

namespace fill {

// The sound of every accepted touch and step, numbered as the game's sound list numbers it.
inline constexpr int kFillSound = 22;

// What the board asks of its view, in order: the sound, the beginner hint hand, a redraw of the
// path and the hint, the start of the finish.
using FillEvent = std::variant<modes::PlaySound, modes::NewbieTip, modes::Redraw, modes::Won>;

// A step the finger's entering a cell asks for, checked before it changes the path.
struct PathStep {
    enum class Kind { Cut, Append };
    Kind kind = Kind::Append;
    int cell = -1;    // Cut: the cell that becomes the end; Append: the cell entered
    int corner = -1;  // Append through a diagonal: the corner cell added first; -1 otherwise
    bool operator==(const PathStep&) const = default;
};

// One line piece of a drawn path: the side it enters the cell by and the side it leaves by
// (Middle when the path ends in the cell, None on the start cell's way out).
struct Piece {
    int cell = -1;
    LineDirection in = LineDirection::None;
    LineDirection out = LineDirection::None;
    bool operator==(const Piece&) const = default;
};

class FillBoard {
public:
    static constexpr int kTipNum = 5;          // answer cells revealed per hint
    static constexpr float kBlockWidth = 180;  // cell pitch on the board

    // What a touch down did: nothing on a solved board or one without a level, nor where there
    // is no cell; no stroke off the path; a stroke on it.
    enum class Down { Ignored, NoCell, OffPath, Started };

    // A new level: the path holds the start cell, no hint is shown, nothing is solved, no event
    // is pending but the hint hand's: played when `needNewbieTip` (the beginner level), else
    // closed. False for a level no parse would give (no grid, the start off it or a hole): the
    // board then has no cells, takes no input and raises nothing.
    bool Start(const FillLevelModel& level, bool needNewbieTip = false);

    // The finger goes down on a cell. Only a cell of the path starts a stroke; one inside the
    // path cuts the path after it. Any cell closes the hint hand; a started stroke sounds and
    // redraws.
    Down TouchDown(int cell);
    // The finger enters a cell during a stroke: the step it asks for, or nullopt when refused.
    std::optional<PathStep> CheckEnter(int cell) const;
    // Applies the step when it is the one CheckEnter gives for its cell; false, and nothing
    // changes, otherwise. An applied step sounds and redraws; the one that covers the last free
    // cell solves the level (Won), and a solved board takes no more input.
    bool Apply(const PathStep& step);
    // The step the entered cell asks for, applied; true when accepted.
    bool Enter(int cell);
    // The finger is lifted: on the beginner level the hint hand plays again after a delay.
    void Lift();

    // Shows the next kTipNum cells of the answer, resets the path to the start and redraws.
    // False, and nothing changes, when the level has no answer, all of it is shown or the level
    // is solved.
    bool GiveTip();

    bool Solved() const { return m_solved; }
    // The events raised since the last take, in order.
    std::vector<FillEvent> TakeEvents() { return m_events.Take(); }

    bool HasCell(int id) const;
    bool OnPath(int id) const { return HasCell(id) && m_pathIndex[id] >= 0; }

    // The side of b through which the path enters it from a: orthogonal, then diagonal steps.
    LineDirection GetDirection(int a, int b) const;
    LineDirection GetDirection2(int a, int b) const;
    static LineDirection ReverseDirection(LineDirection dir);
    // The cell a diagonal step into b passes (side from GetDirection2), or -1 when the step is
    // refused: the corner in the previous cell's column, unless the one in its row is on the path.
    int GetVaildCornerID(int b, LineDirection side) const;
    // The orthogonal neighbours on the grid, holes included.
    std::vector<std::pair<LineDirection, int>> GetAroundBlock(int id) const;

    // The pieces that draw a path, in drawing order; the start cell shows its stub on its own
    // when the path holds only it (ShowsStartStub).
    std::vector<Piece> Pieces(const std::vector<int>& path) const;
    static bool ShowsStartStub(const std::vector<int>& path) { return path.size() == 1; }

    int width() const { return m_width; }
    int height() const { return m_height; }
    int StartPoint() const { return m_start; }
    int PreviousBlock() const { return m_previous; }
    int NeedCount() const { return m_needCount; }
    const std::vector<int>& paths() const { return m_paths; }
    const std::vector<int>& tipedPath() const { return m_tipedPath; }
    bool IsStart() const { return m_isStart; }

private:
    // Nothing to play: no level, or solved.
    bool Deaf() const { return !m_playable || m_solved; }
    void CutAfter(int cell);
    void Push(int cell);
    bool InColumn0(int id) const { return id % m_width == 0; }
    bool InLastColumn(int id) const { return id % m_width == m_width - 1; }

    int m_width = 0;
    int m_height = 0;
    int m_start = 0;
    int m_previous = 0;
    int m_needCount = 0;
    std::vector<bool> m_hole;
    std::vector<int> m_paths;
    std::vector<int> m_pathIndex;  // position of each cell on the path, -1 when off it
    std::optional<std::vector<int>> m_answer;
    std::vector<int> m_tipedPath;
    bool m_playable = false;
    bool m_solved = false;
    bool m_isStart = false;
    bool m_needNewbieTip = false;
    modes::EventQueue<FillEvent> m_events;
};

// Board placement: the grid is centred on the board's origin, cells kBlockWidth apart.
struct GridOrigin {
    float x = 0;
    float y = 0;
};
GridOrigin GridOriginFor(int width, int height);
// The board's scale that fits the grid into its rectangle, never above 1.
float BoardScale(int width, int height, float rectWidth, float rectHeight);

}  // namespace fill
