#pragma once
// The hit-line board's rules: the brush slides in a swipe's direction until a box, an empty cell
// or the grid's edge stops it, painting every cell it crosses; each slide from a cell to a cell
// draws one segment, once; the level is won when every paintable cell is painted, tested when a
// slide ends. A skip paints nothing itself but fills the board's rows with runs and finishes.
// The board raises what the view shows and plays as events (HitLineEvent).
#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "modes/common/BoardEvents.h"
#include "modes/line/hitline/rules/HitLineLevelModel.h"

enum class HitLineInputStatus : int32_t { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

enum class BorderCornerStatus : int32_t {
    down = 0,
    right_up_outbend = 1,
    left_up_outbend = 2,
    right_down_outbend = 3,
    left_down_outbend = 4,
    right_up_straight = 5,
    left_up_straight = 6,
    right_down_straight = 7,
    left_down_straight = 8,
    up_right_straight = 9,
    up_left_straight = 10,
    down_right_straight = 11,
    down_left_straight = 12,
    left_up_insidebend = 13,
    up_left_insidebend = 14,
    right_up_insidebend = 15,
    up_right_insidebend = 16,
};

// The four images a segment can take, by the outer corners at its tail.
enum class LineSprite : int32_t { twoCornerLine, threeCornerLeft, threeCornerRight, fourCornerLine };

namespace hitline {

inline constexpr float SPEED = 0.035f;
inline constexpr float MAX_STEP_TIME = 0.35f;

// The index step of a direction on a grid `width` wide, and the brush's rotation for it
// (degrees counter-clockwise, 0 pointing up).
int StepOf(HitLineInputStatus dir, int width);
float RotationOf(HitLineInputStatus dir);

// Seconds a slide over `cells` cells takes.
float SlideSeconds(int cells);

// The border pieces of every outline cell (code above 1), in the order they are shown.
std::map<int, std::vector<BorderCornerStatus>> OutlinePieces(const HitLineLevelModel& level);

// The image of a segment leaving a cell with these pieces in direction `dir`.
LineSprite LineSpriteFor(const std::vector<BorderCornerStatus>& startPieces, HitLineInputStatus dir);

// Where a slide from `from` stops and how many cells it crosses (0 when it cannot leave).
struct SlideEnd {
    int to = -1;
    int cells = 0;
};
SlideEnd SlideFrom(const HitLineLevelModel& level, int from, HitLineInputStatus dir);

// One slide, decided before it runs.
struct Slide {
    HitLineInputStatus dir = HitLineInputStatus::UP;
    int from = -1;
    int to = -1;
    int cells = 0;            // cells crossed, the end included
    bool newSegment = false;  // no slide from `from` to `to` was made before
    int lineIndex = 0;        // the segment's number when new

    bool operator==(const Slide&) const = default;
};

// A run of paintable cells in one row, as the skip fills them.
struct Run {
    int first = -1;
    int last = -1;
    bool operator==(const Run&) const = default;
};

// The game's sound numbers the board plays.
enum class HitLineSound : int { FinishLine = 2, Fill = 22 };

// The board's own events, beside the shared ones.
// The brush turns to a swipe's direction, whether or not it can move.
struct BrushTurned {
    HitLineInputStatus dir = HitLineInputStatus::UP;
    bool operator==(const BrushTurned&) const = default;
};
// A slide has begun: the view draws its segment when new and moves the brush, then ends it.
struct SlideStarted {
    Slide slide;
    bool operator==(const SlideStarted&) const = default;
};
// The skip's fill: the rows' runs, drawn as segments 1 to n.
struct RowsFilled {
    std::vector<Run> runs;
    bool operator==(const RowsFilled&) const = default;
};

using HitLineEvent = std::variant<modes::PlaySound, modes::Vibrate, modes::NewbieTip, modes::Won, BrushTurned,
                                  SlideStarted, RowsFilled>;

class HitLineBoard {
public:
    // Lays out a level; `newbieTip`: the level shows the beginner hint until the first right
    // swipe. Raises the hint's state. The parser only passes levels whose start is a paintable
    // cell.
    explicit HitLineBoard(const HitLineLevelModel& level, bool newbieTip = false);

    const HitLineLevelModel& model() const { return m_model; }
    bool IsPaintable(int index) const;
    bool IsBox(int index) const;
    const std::vector<int>& paintblocks() const { return m_paintblocks; }
    const std::vector<int>& paintedblocks() const { return m_paintedblocks; }
    int brushLocal() const { return m_brushLocal; }
    int lineIndex() const { return m_lineIndex; }
    bool canInput() const { return m_canInput; }
    bool isInited() const { return m_isInited; }
    bool needNewbieTip() const { return m_needNewbieTip; }
    // Every paintable cell is painted.
    bool Solved() const { return m_paintedblocks.size() == m_paintblocks.size(); }

    // The slide a swipe would make now: nullopt while input is shut, or when the brush cannot
    // move that way.
    std::optional<Slide> PlanSlide(HitLineInputStatus dir) const;
    // A swipe. While input is open it plays the swipe sound and turns the brush; when the brush
    // can move it starts the slide (paints the crossed cells and the cell left, numbers a new
    // segment, shuts input until EndSlide); a right swipe closes the beginner hint. True when a
    // slide started; a swipe while input is shut changes and raises nothing.
    bool Apply(HitLineInputStatus swipe);
    // The slide's end: the brush stands on its end, input opens again, a vibration. True when
    // this won the level (the board is finished then). After a finish (a skip while sliding) it
    // changes nothing and reports no win, so a level cannot finish twice.
    bool EndSlide();
    // The skip: while the level runs, fills the rows' runs of paintable cells in scan order (the
    // segment count restarts from there) and finishes the level; false once finished.
    bool Skip();

    // The events since the last take, in the order raised.
    std::vector<HitLineEvent> TakeEvents() { return m_events.Take(); }

private:
    void Paint(int index);
    // The level is over (won or skipped): input stays shut; the finish sound, then Won.
    void Finish();

    HitLineLevelModel m_model;
    std::vector<int> m_paintblocks;
    std::vector<char> m_painted;  // by index
    std::vector<int> m_paintedblocks;
    std::map<int, std::vector<int>> m_paintedLineDict;
    int m_brushLocal = -1;
    int m_lineIndex = 0;
    bool m_canInput = true;
    bool m_isInited = true;
    bool m_needNewbieTip = false;
    std::optional<Slide> m_sliding;
    modes::EventQueue<HitLineEvent> m_events;
};

// The rows' runs of paintable cells, rows 1 to height-2 and columns 1 to width-2, left to right.
std::vector<Run> RowRuns(const HitLineLevelModel& level);

}  // namespace hitline
