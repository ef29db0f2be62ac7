/*
 * Works out the geometry of a level and runs play on it. The free functions only read the level
 * they are given, while HitLineBoard holds the state of play. Apply plans a slide, paints its
 * cells at once and shuts input; EndSlide has to follow, since only it moves the brush, opens
 * input again and tests for the win. A winning EndSlide and Skip both go through Finish, after
 * which the board takes no more swipes, slide ends or skips.
 */
#include "modes/line/hitline/rules/HitLineBoard.h"

#include <algorithm>

namespace hitline {
namespace {

using B = BorderCornerStatus;

// Reads the level by index for OutlinePieces. An index above the first row or below the last reads
// as code 0, so the neighbour tests need no bounds checks of their own there.
struct Grid {
    const HitLineLevelModel& m;
    bool OnGrid(int i) const { return i >= 0 && i < m.width * m.height; }
    int Code(int i) const { return OnGrid(i) ? m.blocks[static_cast<size_t>(i)] : 0; }
    // Outline bits count only on outline cells (codes above 1).
    bool Has(int i, int bit) const {
        // The test for codes above 1 has to come with the bit test: a box is -1, which has every
        // bit set and would otherwise count as open on all four sides.
        const int code = Code(i);
        return code > 1 && (code & bit) != 0;
    }
};

}  // namespace

// On a grid 5 wide, UP from cell 12 (row 2, column 2) steps by -5 to cell 7, the same column one
// row higher. Callers must check the grid's edge themselves, as LEFT from column 0 would land in
// the row above.
int StepOf(HitLineInputStatus dir, int width) {
    switch (dir) {
        case HitLineInputStatus::UP:
            return -width;
        case HitLineInputStatus::DOWN:
            return width;
        case HitLineInputStatus::LEFT:
            return -1;
        case HitLineInputStatus::RIGHT:
            return 1;
    }
    return 0;
}

float RotationOf(HitLineInputStatus dir) {
    switch (dir) {
        case HitLineInputStatus::UP:
            return 0.f;
        case HitLineInputStatus::DOWN:
            return 180.f;
        case HitLineInputStatus::LEFT:
            return 90.f;
        case HitLineInputStatus::RIGHT:
            return 270.f;
    }
    return 0.f;
}

// The time grows with the distance up to a cap: 4 cells take 0.14 s, and from 10 cells on every
// slide takes 0.35 s.
float SlideSeconds(int cells) {
    return std::min(static_cast<float>(cells) * SPEED, MAX_STEP_TIME);
}

// Treats each open side of a cell as two halves and picks a piece for each half: an outer bend
// when the adjoining side is open too, a straight when the next cell along has the same side open,
// or an inner bend when the outline turns at a diagonal cell. A half that matches none of these
// adds nothing.
std::map<int, std::vector<BorderCornerStatus>> OutlinePieces(const HitLineLevelModel& level) {
    const Grid g{level};
    const int W = level.width;
    constexpr int L = kOutsideLeft, R = kOutsideRight, D = kOutsideDown, U = kOutsideUp;
    std::map<int, std::vector<BorderCornerStatus>> pieces;
    for (int c = 0; c < W * level.height; ++c) {
        if (g.Code(c) <= 1) continue;
        auto& list = pieces[c];
        const bool left = g.Has(c, L), right = g.Has(c, R), down = g.Has(c, D), up = g.Has(c, U);
        if (left && up) list.push_back(B::left_up_outbend);
        if (left && !up) {
            // For cell 12 on a grid 5 wide, cell 7 with its left side open means the edge runs
            // straight on. Otherwise cell 6 with its bottom open means the edge turns left there,
            // which is an inner bend.
            if (g.Has(c - W, L))
                list.push_back(B::left_up_straight);
            else if (g.Has(c - W - 1, D))
                list.push_back(B::left_up_insidebend);
        }
        if (left && down) list.push_back(B::left_down_outbend);
        // No inner bend is looked for at the lower end of a left or right side. The cell
        // diagonally below adds that bend from its own top side, as up_right_insidebend or
        // up_left_insidebend, so adding one here would double it.
        if (left && !down && g.Has(c + W, L)) list.push_back(B::left_down_straight);
        if (right && up) list.push_back(B::right_up_outbend);
        if (right && !up) {
            if (g.Has(c - W, R))
                list.push_back(B::right_up_straight);
            else if (g.Has(c - W + 1, D))
                list.push_back(B::right_up_insidebend);
        }
        if (right && down) list.push_back(B::right_down_outbend);
        if (right && !down && g.Has(c + W, R)) list.push_back(B::right_down_straight);
        // A bottom side that meets an inner corner takes the plain `down` piece, and the bend
        // comes from the diagonal cell below. With such a corner at both ends the list holds
        // `down` twice.
        if (down) {
            if (g.Has(c + 1, D))
                list.push_back(B::down_right_straight);
            else if (g.Has(c + W + 1, L))
                list.push_back(B::down);
            if (g.Has(c - 1, D))
                list.push_back(B::down_left_straight);
            else if (g.Has(c + W - 1, R))
                list.push_back(B::down);
        }
        if (up) {
            if (g.Has(c - W - 1, R))
                list.push_back(B::up_left_insidebend);
            else if (g.Has(c - 1, U))
                list.push_back(B::up_left_straight);
            if (g.Has(c - W + 1, L))
                list.push_back(B::up_right_insidebend);
            else if (g.Has(c + 1, U))
                list.push_back(B::up_right_straight);
        }
    }
    return pieces;
}

// Picks the two corners at the segment's tail, `a` on the left hand and `b` on the right when
// facing along `dir`. For RIGHT the tail is the cell's left side, so a start cell with only
// left_up_outbend gives threeCornerLeft.
LineSprite LineSpriteFor(const std::vector<BorderCornerStatus>& startPieces, HitLineInputStatus dir) {
    B a = B::left_down_outbend, b = B::right_down_outbend;
    switch (dir) {
        case HitLineInputStatus::UP:
            break;
        case HitLineInputStatus::DOWN:
            a = B::right_up_outbend, b = B::left_up_outbend;
            break;
        case HitLineInputStatus::LEFT:
            a = B::right_down_outbend, b = B::right_up_outbend;
            break;
        case HitLineInputStatus::RIGHT:
            a = B::left_up_outbend, b = B::left_down_outbend;
            break;
    }
    auto holds = [&](B piece) {
        return std::find(startPieces.begin(), startPieces.end(), piece) != startPieces.end();
    };
    const bool hasA = holds(a), hasB = holds(b);
    if (hasA && hasB) return LineSprite::fourCornerLine;
    if (hasA) return LineSprite::threeCornerLeft;
    if (hasB) return LineSprite::threeCornerRight;
    return LineSprite::twoCornerLine;
}

// Walks cell by cell until the next one is not paintable; cells already painted do not stop it. In
// a row coded -1,1,1,1,-1, a RIGHT slide from the first 1 ends two cells on, with `cells` 2.
// `from` must be on the grid, and its own code is not tested.
SlideEnd SlideFrom(const HitLineLevelModel& level, int from, HitLineInputStatus dir) {
    const int W = level.width, H = level.height;
    const int step = StepOf(dir, W);
    SlideEnd end{from, 0};
    for (;;) {
        // The grid's edge stops the brush too, so a level without its empty frame cannot wrap.
        const int row = end.to / W, col = end.to % W;
        if ((dir == HitLineInputStatus::LEFT && col == 0) ||
            (dir == HitLineInputStatus::RIGHT && col == W - 1) ||
            (dir == HitLineInputStatus::UP && row == 0) || (dir == HitLineInputStatus::DOWN && row == H - 1))
            return end;
        const int next = end.to + step;
        if (level.blocks[static_cast<size_t>(next)] <= 0) return end;
        end.to = next;
        ++end.cells;
    }
}

// In a grid 7 wide, row 1 coded 0,1,1,0,1,1,0 gives the runs 8 to 9 and 11 to 12. A lone cell
// gives a run whose first and last are equal.
std::vector<Run> RowRuns(const HitLineLevelModel& level) {
    std::vector<Run> runs;
    const int W = level.width;
    for (int r = 1; r < level.height - 1; ++r) {
        std::optional<Run> open;
        for (int c = 1; c < W - 1; ++c) {
            const int i = r * W + c;
            if (level.blocks[static_cast<size_t>(i)] > 0) {
                if (!open) open = Run{i, i};
                open->last = i;
            } else if (open) {
                runs.push_back(*open);
                open.reset();
            }
        }
        // A run that reaches the last inner column meets no stopping cell inside the loop, so it
        // is closed here. `open` starts empty in each row, so no run spans two rows.
        if (open) runs.push_back(*open);
    }
    return runs;
}

// The start cell is not painted here; the first slide paints it as the cell it leaves. The hint's
// event waits in the queue until TakeEvents.
HitLineBoard::HitLineBoard(const HitLineLevelModel& level, bool newbieTip)
    : m_model(level),
      m_painted(level.blocks.size(), 0),
      m_brushLocal(level.start),
      m_needNewbieTip(newbieTip) {
    for (int i = 0; i < static_cast<int>(m_model.blocks.size()); ++i)
        if (m_model.blocks[static_cast<size_t>(i)] > 0) m_paintblocks.push_back(i);
    m_events.Raise(modes::NewbieTip{newbieTip ? NewBieState::Play : NewBieState::Close});
}

bool HitLineBoard::IsPaintable(int index) const {
    return index >= 0 && index < static_cast<int>(m_model.blocks.size()) &&
           m_model.blocks[static_cast<size_t>(index)] > 0;
}

bool HitLineBoard::IsBox(int index) const {
    return index >= 0 && index < static_cast<int>(m_model.blocks.size()) &&
           m_model.blocks[static_cast<size_t>(index)] == kBox;
}

// Changes nothing, so it can be asked at any time. A segment is known by its start and end in that
// order, so sliding back over the same cells counts as new. With m_lineIndex at 3, a new segment
// gets number 4 and a repeated one keeps 3.
std::optional<Slide> HitLineBoard::PlanSlide(HitLineInputStatus dir) const {
    if (!m_canInput || !m_isInited) return std::nullopt;
    const SlideEnd end = SlideFrom(m_model, m_brushLocal, dir);
    if (end.to == m_brushLocal) return std::nullopt;
    Slide slide{dir, m_brushLocal, end.to, end.cells, true, m_lineIndex};
    if (auto drawn = m_paintedLineDict.find(m_brushLocal); drawn != m_paintedLineDict.end())
        slide.newSegment =
            std::find(drawn->second.begin(), drawn->second.end(), end.to) == drawn->second.end();
    if (slide.newSegment) ++slide.lineIndex;
    return slide;
}

bool HitLineBoard::Apply(HitLineInputStatus swipe) {
    if (!m_canInput || !m_isInited) return false;
    // The sound and the turn are raised before the slide is planned, so a swipe against a wall
    // still gives them.
    m_events.Raise(modes::PlaySound{static_cast<int>(HitLineSound::Fill)});
    m_events.Raise(BrushTurned{swipe});
    const std::optional<Slide> slide = PlanSlide(swipe);
    if (slide) {
        const int step = StepOf(swipe, m_model.width);
        // Starts one step past the brush and tests for the end after painting, so the end cell is
        // painted too. It terminates because a planned slide has an end different from its start.
        for (int i = slide->from + step;; i += step) {
            Paint(i);
            if (i == slide->to) break;
        }
        m_lineIndex = slide->lineIndex;
        m_canInput = false;
        // The cell left is painted last: a first slide from 6 to 8 records 7, 8, 6. Later slides
        // usually start on a painted cell, which Paint ignores.
        Paint(slide->from);
        m_sliding = slide;
        m_events.Raise(SlideStarted{*slide});
    }
    // The hint points right: a right swipe closes it, even one that cannot move the brush.
    if (swipe == HitLineInputStatus::RIGHT && m_needNewbieTip) {
        m_needNewbieTip = false;
        m_events.Raise(modes::NewbieTip{NewBieState::Close});
    }
    return slide.has_value();
}

bool HitLineBoard::EndSlide() {
    if (!m_sliding || !m_isInited) return false;
    // The segment is recorded only now, when the slide is over, and each end is kept once per
    // start. PlanSlide looks it up here to tell a new segment from a repeat.
    auto& ends = m_paintedLineDict[m_sliding->from];
    if (std::find(ends.begin(), ends.end(), m_sliding->to) == ends.end()) ends.push_back(m_sliding->to);
    m_brushLocal = m_sliding->to;
    m_sliding.reset();
    // Input opens before the win test; when the level is won, Finish shuts it again.
    m_canInput = true;
    m_events.Raise(modes::Vibrate{});
    if (!Solved()) return false;
    Finish();
    return true;
}

bool HitLineBoard::Skip() {
    if (!m_isInited) return false;
    auto runs = RowRuns(m_model);
    // The count is taken before `runs` is moved into the event. The painted cells stay as they
    // were, so Solved can still be false after a skip.
    m_lineIndex = static_cast<int>(runs.size());
    m_events.Raise(RowsFilled{std::move(runs)});
    Finish();
    return true;
}

// Clearing m_isInited is what closes the board to further calls, and dropping m_sliding makes a
// slide end that arrives after a skip do nothing.
void HitLineBoard::Finish() {
    m_isInited = false;
    m_canInput = false;
    m_sliding.reset();
    m_events.Raise(modes::PlaySound{static_cast<int>(HitLineSound::FinishLine)});
    m_events.Raise(modes::Won{});
}

// Records each paintable cell at most once. Solved compares only the sizes of the two lists, so a
// duplicate here would report a win too early.
void HitLineBoard::Paint(int index) {
    if (!IsPaintable(index) || m_painted[static_cast<size_t>(index)]) return;
    m_painted[static_cast<size_t>(index)] = 1;
    m_paintedblocks.push_back(index);
}

}  // namespace hitline
