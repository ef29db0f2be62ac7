/*
 * Keeps a level's state in two tables that mirror each other: the layout gives the tile on a cell,
 * m_posOf the cell of a tile. A touch selects a tile, later frames turn the pointer's travel into
 * a slide through Apply, and SlideEnded must be called before another slide, an undo or a restart
 * is accepted. That call also checks the track and either wins the level or leaves play open.
 * Changes are queued as events, which the caller collects with TakeEvents.
 */
#include "modes/block/rollball/rules/RollBallBoard.h"

#include <algorithm>

#include "modes/block/rollball/rules/RollBallLevelText.h"
#include "modes/block/rollball/rules/TrackWalk.h"

namespace rollball {

bool RollBallBoard::Start(const RollBallLevelModel& level, const BoardGeometry& geometry,
                          bool needNewbieTip) {
    *this = RollBallBoard{};
    // The board was reset just before, so a refused level leaves it empty and unplayable rather
    // than holding the previous level.
    if (CheckLevel(level)) return false;
    m_level = level;
    m_geometry = geometry;
    m_needNewbieTip = needNewbieTip;
    const int cells = level.CellCount();
    m_layout.assign(static_cast<size_t>(cells), -1);
    m_posOf.assign(static_cast<size_t>(cells), -1);
    // Ids are starting cells, so both tables begin equal: data {11, 0, 9} gives {0, -1, 2} in
    // each. They part with the first slide.
    for (int i = 0; i < cells; ++i)
        if (level.data[static_cast<size_t>(i)] != 0) {
            m_layout[static_cast<size_t>(i)] = i;
            m_posOf[static_cast<size_t>(i)] = i;
        }
    m_default = m_layout;
    m_playable = true;
    m_events.Raise(modes::NewbieTip{needNewbieTip ? NewBieState::TIP_1 : NewBieState::Close});
    m_events.Raise(modes::UndoAvailable{false});
    m_events.Raise(HintHidden{});
    m_events.Raise(LayoutPlaced{});
    return true;
}

int RollBallBoard::TileAt(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(m_layout.size())) return -1;
    return m_layout[static_cast<size_t>(cell)];
}

int RollBallBoard::PosOf(int id) const {
    if (id < 0 || id >= static_cast<int>(m_posOf.size())) return -1;
    return m_posOf[static_cast<size_t>(id)];
}

int RollBallBoard::CodeOf(int id) const {
    return HasTile(id) ? m_level.data[static_cast<size_t>(id)] : 0;
}

std::vector<int> RollBallBoard::TileIds() const {
    std::vector<int> ids;
    for (int id = 0; id < static_cast<int>(m_posOf.size()); ++id)
        if (m_posOf[static_cast<size_t>(id)] >= 0) ids.push_back(id);
    return ids;
}

std::vector<int> RollBallBoard::CodesByCell() const {
    std::vector<int> codes(m_layout.size(), 0);
    // The level's data stays indexed by starting cell, so the code is looked up by the tile's id
    // and not by the cell it stands on now.
    for (size_t cell = 0; cell < m_layout.size(); ++cell)
        if (m_layout[cell] >= 0) codes[cell] = m_level.data[static_cast<size_t>(m_layout[cell])];
    return codes;
}

float RollBallBoard::DetectionDistance() const {
    // Before a level starts the cell pitch is 0, which would make the slightest movement count as
    // a swipe; the fixed distance stands in until then.
    return m_playable ? m_geometry.DetectionDistance() : kFirstDetectionDistance;
}

bool RollBallBoard::CanMove(int cell, MoveDirection direction) const {
    const int id = TileAt(cell);
    if (id < 0 || !IsMovable(CodeOf(id))) return false;
    const int next = Neighbour(cell, direction, width(), height());
    // TileAt gives -1 off the board as well as for an empty cell, so the test of next must come
    // first or a tile could leave the grid.
    return next >= 0 && TileAt(next) < 0;
}

bool RollBallBoard::TouchDown(int id, Vec2 pointer) {
    if (!m_playable || id < 0 || m_isOver || !HasTile(id)) return false;
    if (m_needNewbieTip && id != kTutorialTile) return false;
    const int cell = PosOf(id);
    bool canMove = false;
    for (const MoveDirection d : kDirections) canMove |= CanMove(cell, d);
    if (!canMove) return false;
    m_currentID = id;
    m_startPos = pointer;
    m_endPos = pointer;
    return true;
}

std::optional<Slide> RollBallBoard::SwipeFrame(std::optional<Vec2> pointer) {
    if (m_currentID < 0) return std::nullopt;
    if (!pointer) {
        DropSelection();
        return std::nullopt;
    }
    m_endPos = *pointer;
    const auto direction = SwipeDirection(m_startPos, m_endPos, DetectionDistance());
    // The starting point is kept while the swipe is too short or blocked, so the direction is
    // always measured from the touch and can still change as the pointer moves on.
    if (!direction) return std::nullopt;
    const Slide slide{m_currentID, *direction};
    if (!Apply(slide)) return std::nullopt;
    return slide;
}

bool RollBallBoard::CheckSlide(const Slide& slide) const {
    // One slide at a time: a second one would start from a cell its tile has not reached yet.
    if (!m_playable || m_isOver || m_isMoving) return false;
    // An unknown id has position -1, which CanMove rejects.
    return CanMove(PosOf(slide.id), slide.direction);
}

bool RollBallBoard::Apply(const Slide& slide) {
    if (!CheckSlide(slide)) return false;
    // Stays set until SlideEnded, and meanwhile blocks further slides, undo and restart.
    m_isMoving = true;
    // Kept before the tables change, or undo would bring back the position after the slide.
    m_history.Push(m_layout);
    m_events.Raise(modes::UndoAvailable{true});
    const int from = PosOf(slide.id);
    const int to = Neighbour(from, slide.direction, width(), height());
    // Both tables change together. With width 4, tile 5 sliding right from its own cell leaves
    // m_layout[5] at -1, m_layout[6] at 5 and m_posOf[5] at 6.
    m_layout[static_cast<size_t>(from)] = -1;
    m_layout[static_cast<size_t>(to)] = slide.id;
    m_posOf[static_cast<size_t>(slide.id)] = to;
    m_events.Raise(modes::PlaySound{kSlideSound});
    m_events.Raise(modes::Vibrate{});
    m_events.Raise(SlideStarted{slide.id, from, to, slide.direction});
    DropSelection();
    return true;
}

bool RollBallBoard::SlideEnded() {
    if (!m_isMoving) return false;
    m_isMoving = false;
    if (!CheckIsOver()) return false;
    m_isOver = true;
    m_events.Raise(TrackComplete{m_passWay});
    m_events.Raise(HintHidden{});
    if (m_needNewbieTip) m_events.Raise(modes::NewbieTip{NewBieState::Close});
    return true;
}

void RollBallBoard::Place(const Layout& layout) {
    m_layout = layout;
    // Cleared first so that a tile absent from the layout reads as -1 and not as its old cell.
    std::fill(m_posOf.begin(), m_posOf.end(), -1);
    for (size_t cell = 0; cell < m_layout.size(); ++cell)
        if (m_layout[cell] >= 0) m_posOf[static_cast<size_t>(m_layout[cell])] = static_cast<int>(cell);
    m_events.Raise(LayoutPlaced{});
}

bool RollBallBoard::Undo() {
    if (!m_playable || m_isMoving || m_isOver) return false;
    // After a single slide, the first undo pops the kept layout; a second finds none, places the
    // starting layout again and turns the button off. Both return true.
    if (auto last = m_history.Pop()) {
        // The undo button stays on even when this was the last layout kept.
        Place(*last);
    } else {
        Place(m_default);
        m_events.Raise(modes::UndoAvailable{false});
    }
    DropSelection();
    return true;
}

bool RollBallBoard::Restart() {
    if (!m_playable || m_isMoving || m_isOver) return false;
    Place(m_default);
    DropSelection();
    // The hint's once-a-level mark is not touched here, so a restart does not earn another hint.
    m_history.Clear();
    m_events.Raise(modes::UndoAvailable{false});
    return true;
}

bool RollBallBoard::GiveTip() {
    if (!m_playable || m_tipShown || m_isOver) return false;
    m_tipShown = true;
    HintShown shown;
    const std::vector<int> codes = HintCodes(m_level);
    for (size_t k = 0; k < codes.size(); ++k) {
        const int code = codes[k];
        // Codes pair with solution cells by index. A code without a hint look still gets an entry,
        // with 0, so the images keep one place per cell.
        shown.images.push_back({m_level.succPath[k], LookOf(code).HasHint() ? code : 0});
    }
    m_events.Raise(std::move(shown));
    return true;
}

bool RollBallBoard::CheckIsOver() {
    // Emptied before the walk, so a failed check leaves no tiles of an earlier track behind.
    m_passWay.clear();
    if (!m_playable) return false;
    // The first solution cell serves as the start terminal's id, and PosOf turns it into the cell
    // that tile stands on now. This needs a solution that is not empty.
    const TrackWalk walk = WalkTrack(CodesByCell(), width(), height(), PosOf(m_level.succPath.front()));
    if (!walk.complete) return false;
    for (const int cell : walk.cells) m_passWay.push_back(TileAt(cell));
    return true;
}

std::vector<BallLeg> RollBallBoard::BallLegs(float tileWidth) const {
    std::vector<std::vector<Vec2>> points;
    std::vector<int> codes, cells;
    const Vec2 scale{m_geometry.wScale, m_geometry.hScale};
    for (const int id : m_passWay) {
        const int cell = PosOf(id), code = CodeOf(id);
        points.push_back(
            TilePoints(code, m_geometry.CellCentre(cell), scale, LookOf(code).rotation, tileWidth));
        codes.push_back(code);
        cells.push_back(cell);
    }
    // The qualification picks the free function; the member of the same name would hide it.
    return rollball::BallLegs(points, codes, cells);
}

}  // namespace rollball
