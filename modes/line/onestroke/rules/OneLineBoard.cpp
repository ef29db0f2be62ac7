/*
 * Plays a level as a walk over its undrawn traversals. Start checks the record and builds the
 * lookup tables; taps and drags come in through OnPostSquareInput and draw through Apply, which
 * moves one traversal from the counts in m_left to m_history. CheckFinished then enforces the
 * tutorial's order or declares the win. Undo and ReSet reverse that bookkeeping, so the drawn
 * steps and m_left together always make up the level's traversals.
 */
#include "modes/line/onestroke/rules/OneLineBoard.h"

#include <algorithm>
#include <cmath>

namespace onestroke {

bool OneLineBoard::IsPlayable(const OneLineLevelModel& m) {
    const auto lines = static_cast<size_t>(m.LineCount);
    if (m.LineCount < 1 || m.DrawLine.size() != lines || m.lineType.size() != lines ||
        m.bestPath.size() != lines + 1 || m.PointCount != static_cast<int>(m.position.size()))
        return false;
    for (const auto& p : m.position)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    for (int i : m.bestPath)
        if (i < 0 || i >= m.PointCount) return false;
    for (size_t i = 0; i < lines; ++i) {
        // Matching the path's step i also proves s.a and s.b in range before they index the
        // positions, as bestPath was checked above. Two ends at one position are refused because a
        // drag divides by the segment's length.
        const auto& s = m.DrawLine[i];
        if (s.a != m.bestPath[i] || s.b != m.bestPath[i + 1] || m.position[s.a] == m.position[s.b])
            return false;
        if (m.lineType[i] < kOrdinaryLine || m.lineType[i] > kOneWayLine) return false;
    }
    return true;
}

void OneLineBoard::Start(const OneLineLevelModel& model, bool tutorial) {
    const bool playable = IsPlayable(model);
    m_position = playable ? model.position : std::vector<OneLineVec2>{};
    m_lineInfo = playable ? model.DrawLine : std::vector<OneLineSegment>{};
    m_type = playable ? model.lineType : std::vector<int>{};
    m_bestPath = playable ? model.bestPath : std::vector<int>{};
    m_needLineCount = static_cast<int>(m_lineInfo.size());
    m_history = modes::MoveHistory<DrawnStep>(static_cast<size_t>(m_needLineCount));
    m_tutorial = tutorial;
    m_tipIndex = 0;
    m_currClickPoint = -1;
    m_previewPoint = -1;
    // An unplayable record leaves nothing to draw; input is ignored as after a solve.
    m_isFinished = !playable;

    const int n = m_needLineCount;
    m_viewOf.assign(n, 0);
    m_firstOf.assign(n, 0);
    m_left.assign(n, 0);
    for (int j = 0; j < n; ++j) {
        const auto [a, b] = m_lineInfo[j];
        m_viewOf[j] = j;
        // A later pass of a double line takes the view of the earlier one, whichever way it runs.
        // Double segments 0-1 and 1-0 get views 0 and 0, but m_firstOf 0 and 1, as that compares
        // direction too.
        if (m_type[j] == kDoubleLine)
            for (int i = j - 1; i >= 0; --i)
                if (m_lineInfo[i] == OneLineSegment{a, b} || m_lineInfo[i] == OneLineSegment{b, a}) {
                    m_viewOf[j] = m_viewOf[i];
                    break;
                }
        // Traversals with the same directed pair are interchangeable and share one counter.
        // Segments 0-1, 1-2, 2-0, 0-1 give m_firstOf 0, 1, 2, 0 and m_left 2, 1, 1, 0.
        m_firstOf[j] = j;
        for (int i = 0; i < j; ++i)
            if (m_lineInfo[i] == m_lineInfo[j]) {
                m_firstOf[j] = i;
                break;
            }
        ++m_left[m_firstOf[j]];
    }
    ++m_revision;
    m_events.Raise(modes::UndoAvailable{false});
    PlayOneLineGuidance(CheckOneLineDrawGuidanceIndex());
}

bool OneLineBoard::Joins(int t, int from, int to) const {
    const auto [a, b] = m_lineInfo[t];
    if (TypeOf(t) == kOneWayLine) return a == from && b == to;
    return (a == from && b == to) || (a == to && b == from);
}

bool OneLineBoard::CanApply(StrokeMove move) const {
    // The range test must precede Undrawn and Joins, which index with the line. The line itself
    // still counts as undrawn here, so the last segment can reach a point nothing else leads to.
    return !m_isFinished && m_currClickPoint >= 0 && move.line >= 0 && move.line < m_needLineCount &&
           Undrawn(move.line) && Joins(move.line, m_currClickPoint, move.to) && IsCanClickPoint(move.to);
}

bool OneLineBoard::Apply(StrokeMove move) {
    if (!CanApply(move)) return false;
    const int k = m_firstOf[move.line];
    m_history.Push({k, m_currClickPoint});
    --m_left[k];
    m_currClickPoint = move.to;
    ++m_revision;
    m_events.Raise(modes::UndoAvailable{true});
    return true;
}

bool OneLineBoard::Undo() {
    if (m_history.Empty()) return false;
    // Undoing the only segment is a full restart: the stroke also loses its starting point, and
    // undo is switched off.
    if (m_history.Size() == 1) {
        ReSet();
        return true;
    }
    const DrawnStep last = *m_history.Pop();
    m_currClickPoint = last.from;
    ++m_left[last.line];
    ++m_revision;
    return true;
}

bool OneLineBoard::Solved() const {
    return m_needLineCount > 0 && Drawn() == m_needLineCount;
}

// Of a one-way line only the end counts here; CanBeginAt adds its start for a stroke not yet
// begun.
bool OneLineBoard::IsCanClickPoint(int point) const {
    for (int t = 0; t < m_needLineCount; ++t) {
        if (!Undrawn(t)) continue;
        const auto [a, b] = m_lineInfo[t];
        if (b == point || (a == point && TypeOf(t) != kOneWayLine)) return true;
    }
    return false;
}

bool OneLineBoard::CheckPointToLine(int p, int q) const {
    for (int t = 0; t < m_needLineCount; ++t)
        if (Undrawn(t) && Joins(t, q, p)) return true;
    return false;
}

int OneLineBoard::CheckOneLineDrawGuidanceIndex() const {
    return m_tutorial && Drawn() < 5 ? Drawn() : -1;
}

bool OneLineBoard::bIsPathOk() const {
    if (CheckOneLineDrawGuidanceIndex() == -1 || m_history.Empty()) return true;
    // Only the newest segment is compared: after the third, its line must be 2. Once five are
    // drawn the index above is -1 and any order passes.
    return m_history.Last()->line == Drawn() - 1;
}

bool OneLineBoard::CheckGuidanceFirstPointClick(int point) const {
    return point == 0 || CheckOneLineDrawGuidanceIndex() != 0 || m_currClickPoint != -1;
}

void OneLineBoard::OnPostSquareInput(InputState input, int point, std::optional<OneLineVec2> finger) {
    if (m_isFinished) return;
    // In the first tutorial step only point 0 begins the stroke; moves and lifts carry -1.
    if (!CheckGuidanceFirstPointClick(point)) return;
    switch (input) {
        case InputState::OnInputEnter:
            if (OnInputEnter(finger)) CheckFinished();
            break;
        case InputState::OnInputUP:
            OnInputUP();
            break;
        case InputState::OnBlockButtonDown:
            if (OnBlockButtonDown(point)) CheckFinished();
            break;
        default:
            break;
    }
}

bool OneLineBoard::CanBeginAt(int point) const {
    if (IsCanClickPoint(point)) return true;
    // The tail of a one-way line is a start too, or a figure whose stroke must begin there could
    // never be drawn.
    for (int t = 0; t < m_needLineCount; ++t)
        if (Undrawn(t) && TypeOf(t) == kOneWayLine && m_lineInfo[t].a == point) return true;
    return false;
}

bool OneLineBoard::OnBlockButtonDown(int p) {
    if (m_currClickPoint == -1 ? !CanBeginAt(p) : !IsCanClickPoint(p)) return false;
    if (m_currClickPoint == -1) {
        m_currClickPoint = p;
        m_previewPoint = p;
        ++m_revision;
        return false;
    }
    const int c = m_currClickPoint;
    // A tap on the current point draws nothing, since no segment joins a point to itself, but
    // OnBlockButtonEnter still brings back the preview that a lift has hidden.
    if ((CheckPointToLine(p, c) || p == c) && OnBlockButtonEnter(p)) {
        if (p != c && bIsPathOk()) PlayAudio();
        return true;
    }
    return false;
}

bool OneLineBoard::OnBlockButtonEnter(int p) {
    if (!IsCanClickPoint(p)) return false;
    m_previewPoint = p;
    ++m_revision;
    for (int t = 0; t < m_needLineCount; ++t)
        if (Undrawn(t) && Joins(t, m_currClickPoint, p)) return Apply({t, p});
    return false;
}

bool OneLineBoard::OnInputEnter(std::optional<OneLineVec2> finger) {
    if (!finger) return false;
    int reached = -1;
    for (int t = 0; t < m_needLineCount; ++t) {
        // Read again for each traversal because Apply moves it; a traversal the loop has already
        // passed waits for the next finger move.
        const int c = m_currClickPoint;
        if (c < 0 || !Undrawn(t)) continue;
        const auto [a, b] = m_lineInfo[t];
        int n = -1;
        if (a == c)
            n = b;
        else if (b == c && TypeOf(t) != kOneWayLine)
            n = a;
        else
            continue;
        if (!IsCanClickPoint(n)) continue;
        const float vx = finger->x - m_position[c].x, vy = finger->y - m_position[c].y;
        const float sx = m_position[n].x - m_position[c].x, sy = m_position[n].y - m_position[c].y;
        const float v = std::hypot(vx, vy), s = std::hypot(sx, sy);
        // Past the point, and within the angle of the line (s > 0: no line ends where it starts).
        if (v < s) continue;
        // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp. For a
        // segment from (0,0) to (100,0), a finger at (120,10) is about 4.8 degrees off and draws
        // it; at (120,30) it is about 14 degrees off and does not.
        const float cosine = std::clamp((vx * sx + vy * sy) / (v * s), -1.0f, 1.0f);
        if (std::acos(cosine) * 57.29578f >= kDragAngle) continue;
        // The pass goes on from the point reached, so one move can draw several segments.
        if (Apply({t, n})) reached = n;
    }
    if (reached == -1) return false;
    m_previewPoint = IsCanClickPoint(reached) ? reached : -1;
    ++m_revision;
    if (bIsPathOk()) PlayAudio();
    return true;
}

void OneLineBoard::OnInputUP() {
    m_previewPoint = -1;
    // A lift before any segment is drawn forgets the starting point, so the next tap may choose
    // another; otherwise the stroke stays where it stands.
    if (m_history.Empty()) m_currClickPoint = -1;
    ++m_revision;
}

void OneLineBoard::PlayAudio() {
    m_events.Raise(modes::Vibrate{});
    const int n = Drawn();
    if (n == 0) return;
    const int line1 = static_cast<int>(OneLineSound::Line1), line8 = static_cast<int>(OneLineSound::Line8);
    // One drawn segment plays 14 and eight play 21; ten would give 23 and stay at 21.
    m_events.Raise(modes::PlaySound{std::min(line1 + n - 1, line8)});
}

void OneLineBoard::CheckFinished() {
    const int step = CheckOneLineDrawGuidanceIndex();
    if (step != -1 && !m_history.Empty() && m_history.Last()->line != Drawn() - 1) {
        // The tutorial's segments must follow the solution order.
        ResetBlocks();
        // The restart leaves m_previewPoint alone, so the lift handling clears it.
        OnInputUP();
        return;
    }
    // OnPostSquareInput gets here only after a segment was drawn, so an empty board's 0 of 0 does
    // not count as a win.
    if (Drawn() == m_needLineCount) {
        m_previewPoint = -1;
        // Finished now, not when the solve is reported: nothing may redraw or solve the level
        // again in the time before the settlement.
        m_isFinished = true;
        ++m_revision;
        m_events.Raise(modes::Won{});
    }
    PlayOneLineGuidance(CheckOneLineDrawGuidanceIndex());
}

// Leaves m_tipIndex as it is, so the hints go on from where they were after a restart.
void OneLineBoard::ReSet() {
    m_currClickPoint = -1;
    m_history.Clear();
    std::fill(m_left.begin(), m_left.end(), 0);
    for (int t = 0; t < m_needLineCount; ++t) ++m_left[m_firstOf[t]];
    ++m_revision;
    m_events.Raise(modes::UndoAvailable{false});
}

void OneLineBoard::ResetBlocks() {
    if (m_isFinished) return;
    if (!m_history.Empty()) ReSet();
    PlayOneLineGuidance(CheckOneLineDrawGuidanceIndex());
}

void OneLineBoard::RestoreBlcoks() {
    if (m_isFinished) return;
    Undo();
    PlayOneLineGuidance(CheckOneLineDrawGuidanceIndex());
}

// Each hint clears the drawing and numbers the next three points of the solution. With six points
// the first shows 1 to 3, the second 4 to 6, and a third returns before it changes anything or
// raises TakeOffItem.
void OneLineBoard::GiveTip() {
    if (m_isFinished) return;
    const int size = static_cast<int>(m_bestPath.size());
    if (m_tipIndex >= size) return;
    ReSet();
    for (int i = m_tipIndex; i < m_tipIndex + 3 && i < size; ++i)
        m_events.Raise(ShowNumber{m_bestPath[i], i + 1});
    m_tipIndex = std::min(m_tipIndex + 3, size);
    m_events.Raise(TakeOffItem{});
    PlayOneLineGuidance(CheckOneLineDrawGuidanceIndex());
}

void OneLineBoard::PlayOneLineGuidance(int n) {
    const auto tip1 = static_cast<int>(NewBieState::TIP_1);
    m_events.Raise(
        modes::NewbieTip{n >= 0 && n <= 4 ? static_cast<NewBieState>(tip1 + n) : NewBieState::Close});
}

std::vector<int> OneLineBoard::PathLine() const {
    std::vector<int> lines;
    lines.reserve(m_history.Size());
    for (const DrawnStep& step : m_history) lines.push_back(step.line);
    return lines;
}

std::vector<OneLineSegment> OneLineBoard::PathPoint() const {
    // A copy of the counts is used up along the way. If a pair occurs as traversals 0 and 3 and
    // one is drawn, its count is 1, so the pair is listed at 0 and skipped at 3.
    std::vector<int> left = m_left;
    std::vector<OneLineSegment> pairs;
    for (int t = 0; t < m_needLineCount; ++t)
        if (left[m_firstOf[t]] > 0) {
            --left[m_firstOf[t]];
            pairs.push_back(m_lineInfo[t]);
        }
    return pairs;
}

std::vector<int> OneLineBoard::DrawnCounts() const {
    std::vector<int> counts(m_needLineCount, 0);
    // Steps hold the first traversal of a directed pair, so they are counted through m_viewOf: a
    // double line with segments 0-1 and 1-0 reaches 2 on its one view.
    for (const DrawnStep& step : m_history) ++counts[m_viewOf[step.line]];
    return counts;
}

std::vector<bool> OneLineBoard::VisitedPoints() const {
    std::vector<bool> visited(m_position.size(), false);
    for (const DrawnStep& step : m_history)
        visited[m_lineInfo[step.line].a] = visited[m_lineInfo[step.line].b] = true;
    return visited;
}

}  // namespace onestroke
