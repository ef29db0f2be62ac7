/*
 * Keeps one path over a grid and turns touches into changes of it. Start loads a level, TouchDown
 * opens a stroke on a path cell, and Enter asks CheckEnter for a step and hands it to Apply, which
 * cuts or extends the path. Changes are announced through queued events. m_paths holds the order
 * of the cells and m_pathIndex the place of each cell in it, so Push and CutAfter change both
 * together, and m_previous has to follow the path's end.
 */
#include "modes/line/fill/rules/FillBoard.h"

#include <algorithm>

namespace fill {

bool FillBoard::Start(const FillLevelModel& level, bool needNewbieTip) {
    *this = FillBoard{};
    const bool fits =
        level.width >= 1 && level.height >= 1 && level.width <= kMaxSide && level.height <= kMaxSide;
    const int cells = fits ? level.width * level.height : 0;
    if (!fits || level.point < 0 || level.point >= cells) {
        // The column helpers take id % m_width, so a board without a grid keeps 1 here instead of
        // 0.
        m_width = 1;
        return false;
    }
    m_width = level.width;
    m_height = level.height;
    m_hole.assign(cells, false);
    int holes = 0;
    // Holes off the grid and repeats are not counted, so m_needCount is the number of cells a path
    // can really cover: 3 x 3 with holes 8, 8 and 12 needs 8 cells.
    if (level.blank)
        for (int h : *level.blank)
            if (h >= 0 && h < cells && !m_hole[h]) {
                m_hole[h] = true;
                ++holes;
            }
    if (m_hole[level.point]) return false;
    m_playable = true;
    m_start = m_previous = level.point;
    m_needCount = cells - holes;
    m_answer = level.answer;
    m_pathIndex.assign(cells, -1);
    Push(m_start);
    m_needNewbieTip = needNewbieTip;
    m_events.Raise(modes::NewbieTip{needNewbieTip ? NewBieState::Play : NewBieState::Close});
    return true;
}

bool FillBoard::HasCell(int id) const {
    return id >= 0 && id < static_cast<int>(m_hole.size()) && !m_hole[id];
}

void FillBoard::Push(int cell) {
    m_pathIndex[cell] = static_cast<int>(m_paths.size());
    m_paths.push_back(cell);
}

void FillBoard::CutAfter(int cell) {
    // The cell must be on the path: an index of -1 would wrap keep to 0 and empty the path, start
    // included.
    const size_t keep = static_cast<size_t>(m_pathIndex[cell]) + 1;
    for (size_t i = keep; i < m_paths.size(); ++i) m_pathIndex[m_paths[i]] = -1;
    m_paths.resize(keep);
}

FillBoard::Down FillBoard::TouchDown(int cell) {
    if (Deaf()) return Down::Ignored;
    // Cleared before the tests, so a touch that misses the path also ends the stroke before it.
    m_isStart = false;
    if (!HasCell(cell)) return Down::NoCell;
    m_events.Raise(modes::NewbieTip{NewBieState::Close});
    if (!OnPath(cell)) return Down::OffPath;
    m_isStart = true;
    CutAfter(cell);
    m_previous = cell;
    m_events.Raise(modes::PlaySound{kFillSound});
    m_events.Raise(modes::Redraw{});
    return Down::Started;
}

std::optional<PathStep> FillBoard::CheckEnter(int cell) const {
    if (Deaf() || !m_isStart) return std::nullopt;
    // Tested before the length limit, so going back is possible whatever the length. Entering the
    // end cell itself is a Cut that removes nothing.
    if (OnPath(cell)) return PathStep{PathStep::Kind::Cut, cell, -1};
    if (!HasCell(cell) || static_cast<int>(m_paths.size()) >= m_needCount) return std::nullopt;
    if (GetDirection(m_previous, cell) != LineDirection::None)
        return PathStep{PathStep::Kind::Append, cell, -1};
    const LineDirection side = GetDirection2(m_previous, cell);
    if (side == LineDirection::None) return std::nullopt;
    // The entered cell and its corner are both free and distinct, so adding the two can reach
    // m_needCount but not pass it.
    const int corner = GetVaildCornerID(cell, side);
    if (corner < 0) return std::nullopt;
    return PathStep{PathStep::Kind::Append, cell, corner};
}

bool FillBoard::Apply(const PathStep& step) {
    // Only the step the board itself would take: anything else could put a cell on the path
    // twice or off the grid.
    if (CheckEnter(step.cell) != step) return false;
    if (step.kind == PathStep::Kind::Cut) {
        CutAfter(step.cell);
    } else {
        // The corner goes in first, which turns a diagonal into two orthogonal steps; Pieces
        // relies on neighbouring cells following each other.
        if (step.corner >= 0) Push(step.corner);
        Push(step.cell);
    }
    m_previous = step.cell;
    m_events.Raise(modes::PlaySound{kFillSound});
    m_events.Raise(modes::Redraw{});
    // Reached after a cut as well: on a level with a single free cell, entering the start during a
    // stroke is what wins.
    if (static_cast<int>(m_paths.size()) == m_needCount) {
        m_solved = true;
        m_events.Raise(modes::Won{});
    }
    return true;
}

bool FillBoard::Enter(int cell) {
    const auto step = CheckEnter(cell);
    return step && Apply(*step);
}

void FillBoard::Lift() {
    // A full path is already solved, and a solved board hears nothing.
    if (!Deaf() && m_needNewbieTip) m_events.Raise(modes::NewbieTip{NewBieState::DelayPlay});
}

bool FillBoard::GiveTip() {
    if (Deaf() || !m_answer || m_tipedPath.size() >= m_answer->size()) return false;
    if (m_tipedPath.empty()) m_tipedPath.push_back(m_start);
    CutAfter(m_start);
    // The next step is measured from the end of the path, which is the start again.
    m_previous = m_start;
    // The hint grows from call to call. With an 8-cell answer the first call shows the start and
    // entries 1 to 5, the second entries 6 and 7, and a third is refused.
    const size_t from = m_tipedPath.size();
    const size_t to = std::min(from + kTipNum, m_answer->size());
    for (size_t k = from; k < to; ++k) m_tipedPath.push_back((*m_answer)[k]);
    m_events.Raise(modes::Redraw{});
    return true;
}

LineDirection FillBoard::GetDirection(int a, int b) const {
    if (b == a - m_width) return LineDirection::Down;
    if (b == a + m_width) return LineDirection::Up;
    // The column test stops a wrap between rows: at width 3, cells 3 and 2 differ by one but are
    // not neighbours.
    if (b == a - 1 && !InColumn0(a)) return LineDirection::Right;
    if (b == a + 1 && !InLastColumn(a)) return LineDirection::Left;
    return LineDirection::None;
}

LineDirection FillBoard::GetDirection2(int a, int b) const {
    const int w = m_width, cells = m_width * m_height;
    // At width 3, going from 4 to 6 moves down and left, so 6 is entered by its upper right
    // corner. The row and column tests on b reject sums that land in the wrong row.
    if (b == a + w - 1 && b >= w && !InLastColumn(b)) return LineDirection::RightUp;
    if (b == a + w + 1 && b >= w && !InColumn0(b)) return LineDirection::LeftUp;
    if (b == a - w + 1 && b < cells - w && !InColumn0(b)) return LineDirection::LeftDown;
    if (b == a - w - 1 && b < cells - w && !InLastColumn(b)) return LineDirection::RightDown;
    return LineDirection::None;
}

LineDirection FillBoard::ReverseDirection(LineDirection dir) {
    // The leading :: picks the global function; without it this member would call itself without
    // end.
    return ::ReverseDirection(dir);
}

int FillBoard::GetVaildCornerID(int b, LineDirection side) const {
    int v = -1, h = -1;
    switch (side) {
        case LineDirection::RightDown:
            v = b + m_width, h = b + 1;
            break;
        case LineDirection::LeftDown:
            v = b + m_width, h = b - 1;
            break;
        case LineDirection::RightUp:
            v = b - m_width, h = b + 1;
            break;
        case LineDirection::LeftUp:
            v = b - m_width, h = b - 1;
            break;
        default:
            return -1;
    }
    // For the step from 4 to 6 at width 3, v is 3 and h is 7. A path cell at v refuses the step,
    // while a hole there does not; h itself has to be free.
    if (OnPath(v)) return -1;
    if (!HasCell(h) || OnPath(h)) return -1;
    return h;
}

std::vector<std::pair<LineDirection, int>> FillBoard::GetAroundBlock(int id) const {
    const int cells = m_width * m_height;
    std::vector<std::pair<LineDirection, int>> around;
    // The side named here is where the neighbour lies, the opposite of GetDirection, which names
    // the side of b that is entered.
    if (id - m_width >= 0) around.emplace_back(LineDirection::Up, id - m_width);
    if (id + m_width < cells) around.emplace_back(LineDirection::Down, id + m_width);
    if (id - 1 >= 0 && !InColumn0(id)) around.emplace_back(LineDirection::Left, id - 1);
    if (id + 1 < cells && !InColumn0(id + 1)) around.emplace_back(LineDirection::Right, id + 1);
    return around;
}

std::vector<Piece> FillBoard::Pieces(const std::vector<int>& path) const {
    std::vector<Piece> pieces;
    LineDirection in = LineDirection::None;
    for (size_t k = 1; k < path.size(); ++k) {
        const LineDirection d = GetDirection(path[k - 1], path[k]);
        // Each cell is drawn once its way out is known. At width 3 the path 4, 5, 2 gives 4 (None,
        // Right), 5 (Left, Up) and 2 (Down, Middle).
        pieces.push_back({path[k - 1], in, ReverseDirection(d)});
        if (k + 1 == path.size()) pieces.push_back({path[k], d, LineDirection::Middle});
        in = d;
    }
    return pieces;
}

GridOrigin GridOriginFor(int width, int height) {
    const float pitch = FillBoard::kBlockWidth;
    // This is the centre of cell 0, with y growing upwards: a 3 x 3 grid gives (-180, 180).
    return {pitch / 2 - width * pitch / 2, height * pitch / 2 - pitch / 2};
}

float BoardScale(int width, int height, float rectWidth, float rectHeight) {
    const float pitch = FillBoard::kBlockWidth;
    // The tighter side decides: 6 x 3 cells in a 720 x 720 rectangle give ratios 1.5 and 0.75, so
    // the scale is about 0.67.
    return std::min(1.0f, 1.0f / std::max(width * pitch / rectWidth, height * pitch / rectHeight));
}

}  // namespace fill
