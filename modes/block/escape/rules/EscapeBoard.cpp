/*
 * Keeps a level as a list of blocks plus an array naming the block on each cell, and queues events
 * for the view to take after each call. Start checks and stores a level, and Build lays it out. A
 * touch then runs through TouchDown, DragBy and TouchUp; dragging shifts just the position, and
 * the release changes the cells through MoveByCells, which Undo shares. TouchDown and Hint can
 * both hand over to StartEscape, which ends input for the level until Escaped reports the win. The
 * array and the blocks' cells must agree, because CanMove, and with it the drag limits and the way
 * to the door, reads occupancy from the array.
 */
#include "modes/block/escape/rules/EscapeBoard.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "modes/block/escape/rules/EscapeLevelText.h"

namespace escape {

using D = ENUM_DIRECTION;

bool EscapeBoard::Start(const EscapeLevelModel& level, bool tutorial) {
    // Events not yet taken carry block ids of the previous level, which may name other blocks in
    // this one.
    m_events.Clear();
    m_listDeleteCellModel.clear();
    std::string error;
    m_level = level;
    m_playable = CheckLevel(level, error);
    if (!m_playable) {
        m_listEscapeBlock.clear();
        m_arrEscapeBlock.clear();
        m_listEscapeMoveRecord.clear();
        m_target.reset();
        m_bGameWin = m_escaping = m_bIsInGuidance = false;
        return false;
    }
    Build(tutorial);
    return true;
}

// The list of removed ids is left as it is, unlike in Start, so Build skips those blocks again.
bool EscapeBoard::Restart(bool tutorial) {
    if (!m_playable || m_listEscapeMoveRecord.empty() || m_bGameWin || m_target) return false;
    Build(tutorial);
    return true;
}

void EscapeBoard::Build(bool tutorial) {
    m_bGameWin = m_escaping = false;
    m_target.reset();
    m_listEscapeBlock.clear();
    m_listEscapeMoveRecord.clear();
    const int w = m_level.m_nColumn, h = m_level.m_nRow;
    m_grid = block::BoardGrid(w, h, kBoardSize, kBoardSize);
    // More cells mean smaller images: 6 columns give 6 * 145 / 6 = 145, 5 columns give 870 / 5 =
    // 174.
    m_vecRealImageSize = {kDesignCells * kDesignImageSize / static_cast<float>(w),
                          kDesignCells * kDesignImageSize / static_cast<float>(h)};
    m_emDoorDirection = escape::DoorSide(m_level.m_nMapOut, w, h);
    m_arrEscapeBlock.assign(static_cast<size_t>(w * h), -1);
    for (size_t i = 0; i < m_level.m_listEscapeCellData.size(); ++i) {
        // The id is the index in the level's list, not in m_listEscapeBlock, where later blocks
        // move up once one is skipped.
        const int id = static_cast<int>(i);
        if (std::find(m_listDeleteCellModel.begin(), m_listDeleteCellModel.end(), id) !=
            m_listDeleteCellModel.end())
            continue;
        const EscapeCellDataModel& record = m_level.m_listEscapeCellData[i];
        BlockState b;
        b.id = id;
        b.direction = record.m_nDirection;
        b.escape = record.m_bEscape;
        b.cells = record.m_listPosIndex;
        // The lowest and highest cells are the two ends of a straight block, so halfway between
        // their centres is the block's own centre, also for an even number of cells.
        const auto [lo, hi] = std::minmax_element(b.cells.begin(), b.cells.end());
        const block::BoardPoint a = m_grid.Centre(*lo), z = m_grid.Centre(*hi);
        b.position = b.lastPosition = {(a.x + z.x) / 2, (a.y + z.y) / 2};
        // This must come before the move below, which empties b.cells.
        Enter(b, true);
        m_listEscapeBlock.push_back(std::move(b));
    }
    m_events.Raise(LevelBuilt{});
    TellUndo();
    // The hand of an earlier start goes; the tutorial points at the level's first two blocks.
    m_events.Raise(GuidanceEnded{});
    m_bIsInGuidance = tutorial && m_level.m_nLevelID == 1 && m_listEscapeBlock.size() >= 2;
    m_nGuidanceStep = 0;
    PlayGuidance();
}

// The pointer goes into m_listEscapeBlock and is good until that list changes, as in Build or when
// Hint erases a block.
const BlockState* EscapeBoard::Block(int id) const {
    for (const BlockState& b : m_listEscapeBlock)
        if (b.id == id) return &b;
    return nullptr;
}

BlockState* EscapeBoard::Find(int id) {
    return const_cast<BlockState*>(std::as_const(*this).Block(id));
}

// Finds the block's old slots by its id rather than by its cells, because MoveByCells has already
// shifted the cells when it calls this. With `add` false the block is just lifted off the array.
void EscapeBoard::Enter(const BlockState& block, bool add) {
    for (int& slot : m_arrEscapeBlock)
        if (slot == block.id) slot = -1;
    if (!add) return;
    for (int cell : block.cells) m_arrEscapeBlock[static_cast<size_t>(cell)] = block.id;
}

// Looks at the landing cells of one slide of exactly n, not at those passed on the way, so callers
// that need a clear path ask for 1, 2, 3 and so on in turn. Row 0 is at the bottom, so up adds a
// row's width. With 6 columns, a block on 13 and 14 going right by 1 lands on 14 and 15: 14 is its
// own, so 15 must be free.
bool EscapeBoard::CanMove(int id, ENUM_DIRECTION direction, int n) const {
    const BlockState* b = Block(id);
    if (!b) return false;
    const int w = m_grid.Width();
    int offset = 0;
    if (b->IsHorizontal() && direction == D::EM_LEFT)
        offset = -n;
    else if (b->IsHorizontal() && direction == D::EM_RIGHT)
        offset = n;
    else if (!b->IsHorizontal() && direction == D::EM_UP)
        offset = n * w;
    else if (!b->IsHorizontal() && direction == D::EM_DOWN)
        offset = -n * w;
    else
        return false;
    for (int cell : b->cells) {
        const int d = cell + offset;
        // The row must stay the same for a sideways move: a cell past the end of a row is not the
        // first cell of the next one.
        if (!m_grid.IsCell(d)) return false;
        if (b->IsHorizontal() && m_grid.Row(d) != m_grid.Row(cell)) return false;
        const int at = m_arrEscapeBlock[static_cast<size_t>(d)];
        if (at >= 0 && at != id) return false;
    }
    return true;
}

bool EscapeBoard::EscapeOpen() const {
    if (!m_playable) return false;
    for (const BlockState& b : m_listEscapeBlock) {
        if (!b.escape) continue;
        const int w = m_grid.Width();
        const bool sideways = m_emDoorDirection == D::EM_LEFT || m_emDoorDirection == D::EM_RIGHT;
        if (sideways != b.IsHorizontal()) return true;
        // k is the door's column or row and m that of the block's end nearest the door; each slide
        // from 1 up to their distance must be possible. With 6 columns, a door on the right at
        // cell 17 (column 5) and the block on 12 and 13, m is 1, so slides of 1 to 4 are tested.
        // At distance 0 the loop does not run and the way is open.
        int k = 0, m = 0;
        switch (m_emDoorDirection) {
            case D::EM_RIGHT:
            case D::EM_LEFT: {
                k = m_level.m_nMapOut % w;
                const auto [lo, hi] = std::minmax_element(b.cells.begin(), b.cells.end(),
                                                          [w](int x, int y) { return x % w < y % w; });
                m = (m_emDoorDirection == D::EM_RIGHT ? *hi : *lo) % w;
                break;
            }
            case D::EM_UP:
            case D::EM_DOWN: {
                k = m_level.m_nMapOut / w;
                const auto [lo, hi] = std::minmax_element(b.cells.begin(), b.cells.end());
                m = (m_emDoorDirection == D::EM_UP ? *hi : *lo) / w;
                break;
            }
            case D::EM_NONE:
                return true;
        }
        for (int n = 1; n <= std::abs(k - m); ++n)
            if (!CanMove(b.id, m_emDoorDirection, n)) return false;
        return true;
    }
    return false;
}

// Step 1 admits the second block in the list and the other steps the first. These are places in
// the list, not ids.
bool EscapeBoard::GuidanceAdmits(int block) const {
    if (!m_bIsInGuidance) return true;
    const size_t at = m_nGuidanceStep == 1 ? 1 : 0;
    return at < m_listEscapeBlock.size() && m_listEscapeBlock[at].id == block;
}

// Counting stops at the first slide that fails, so a drag cannot jump over a block. Across the
// axis the counts stay 0 and both limits equal the position. With a pitch of 150, a horizontal
// block at x -150 with 0 cells free to the left and 2 to the right may go from -150 to 150.
void EscapeBoard::CalulateMoveBorder(BlockState& b) {
    auto count = [&](D direction) {
        int n = 0;
        while (n < kMaxDragCells && CanMove(b.id, direction, n + 1)) ++n;
        return n;
    };
    int up = 0, down = 0, left = 0, right = 0;
    if (b.IsHorizontal()) {
        left = count(D::EM_LEFT);
        right = count(D::EM_RIGHT);
    } else {
        up = count(D::EM_UP);
        down = count(D::EM_DOWN);
    }
    const block::BoardPoint p = m_grid.Pitch();
    b.border = {b.position.x - static_cast<float>(left) * p.x, b.position.x + static_cast<float>(right) * p.x,
                b.position.y - static_cast<float>(down) * p.y, b.position.y + static_cast<float>(up) * p.y};
    // TouchUp measures the drag from this point.
    b.lastPosition = b.position;
}

EscapeBoard::Down EscapeBoard::TouchDown(int id) {
    if (Deaf() || m_target || !GuidanceAdmits(id)) return Down::Ignored;
    BlockState* b = Find(id);
    if (!b) return Down::Ignored;
    CalulateMoveBorder(*b);
    // StartEscape leaves m_target empty, so the rest of this touch, its drags and its lift, does
    // nothing.
    if (b->escape && EscapeOpen()) {
        StartEscape();
        return Down::Escaping;
    }
    m_target = id;
    return Down::Dragging;
}

// The cells stay as they were until TouchUp. Each step adds to the already clamped position, so
// movement past a limit is lost: with a limit of 150, a block at 140 moved by 30 stops at 150, and
// a following -20 brings it to 130 at once.
bool EscapeBoard::DragBy(float dx, float dy) {
    if (!m_target) return false;
    BlockState* b = Find(*m_target);
    if (!b) return false;
    if (b->IsHorizontal())
        b->position.x = std::clamp(b->position.x + dx, b->border.m_fRowMin, b->border.m_fRowMax);
    else
        b->position.y = std::clamp(b->position.y + dy, b->border.m_fColumnMin, b->border.m_fColumnMax);
    m_events.Raise(BlockMoved{b->id});
    return true;
}

void EscapeBoard::TouchUp(int id) {
    if (Deaf() || !m_target || *m_target != id) return;
    // Sound and vibration come before the distance is looked at, so a tap that moves nothing gives
    // them too.
    m_events.Raise(modes::PlaySound{kFillSound});
    m_events.Raise(modes::Vibrate{});
    m_target.reset();
    BlockState* b = Find(id);
    if (!b) return;
    const float d = b->IsHorizontal() ? b->position.x - b->lastPosition.x : b->position.y - b->lastPosition.y;
    // Back exactly where it was touched: no move, no record.
    if (d == 0) return;
    const float p = b->IsHorizontal() ? m_grid.Pitch().x : m_grid.Pitch().y;
    // With a pitch of 150, a drag of -230 is 1 whole cell with 80 left over, more than 75, so it
    // becomes 2 cells; a drag of 225 leaves exactly 75 and stays at 1. The limits lie whole
    // pitches from the start, so rounding on does not pass them.
    const float a = std::abs(d);
    int cells = static_cast<int>(a / p);
    if (a - static_cast<float>(cells) * p > p / 2) ++cells;
    const D direction =
        b->IsHorizontal() ? (d > 0 ? D::EM_RIGHT : D::EM_LEFT) : (d > 0 ? D::EM_UP : D::EM_DOWN);
    // Needed for 0 cells too, since it puts the block back on lastPosition.
    MoveByCells(*b, direction, cells);
    m_listEscapeMoveRecord.push_back({id, Opposite(direction), cells});
    TellUndo();
    PlayGuidance();
}

void EscapeBoard::Release() {
    if (m_target) TouchUp(*m_target);
}

// Starts from lastPosition, so whatever part of a cell the drag left over is dropped. It tests
// nothing: the caller must know that the target cells are free, TouchUp from the drag limits and
// Undo from the order of the records.
void EscapeBoard::MoveByCells(BlockState& b, ENUM_DIRECTION direction, int n) {
    const block::BoardPoint p = m_grid.Pitch();
    const int w = m_grid.Width();
    block::BoardPoint shift;
    int offset = 0;
    switch (direction) {
        case D::EM_UP:
            shift = {0, static_cast<float>(n) * p.y};
            offset = n * w;
            break;
        case D::EM_DOWN:
            shift = {0, -static_cast<float>(n) * p.y};
            offset = -n * w;
            break;
        case D::EM_LEFT:
            shift = {-static_cast<float>(n) * p.x, 0};
            offset = -n;
            break;
        case D::EM_RIGHT:
            shift = {static_cast<float>(n) * p.x, 0};
            offset = n;
            break;
        case D::EM_NONE:
            break;
    }
    b.position = b.lastPosition = {b.lastPosition.x + shift.x, b.lastPosition.y + shift.y};
    // The cells must be shifted before Enter, which writes the new ones into the array.
    for (int& cell : b.cells) cell += offset;
    Enter(b, true);
    m_events.Raise(BlockMoved{b.id});
}

// Taking the newest record first brings back the placement in which that move was made, apart from
// blocks a hint removed, so the cells it returns to are free.
bool EscapeBoard::Undo() {
    if (Deaf() || m_target || m_listEscapeMoveRecord.empty()) return false;
    const EscapeMoveRecord record = m_listEscapeMoveRecord.back();
    m_listEscapeMoveRecord.pop_back();
    if (BlockState* b = Find(record.block)) MoveByCells(*b, record.m_emMoveDirection, record.m_nMoveCell);
    TellUndo();
    // The tutorial's step depends on where the second block lies, so a move taken back may change
    // it.
    PlayGuidance();
    return true;
}

EscapeBoard::HintResult EscapeBoard::Hint(const std::function<int(int, int)>& range) {
    if (Deaf() || m_bIsInGuidance || m_target) return HintResult::None;
    if (EscapeOpen()) {
        StartEscape();
        return HintResult::Escaping;
    }
    const int w = m_grid.Width();
    const bool byRow = m_emDoorDirection == D::EM_UP || m_emDoorDirection == D::EM_DOWN;
    std::vector<std::vector<int>> lines(kHintLines);
    bool any = false;
    for (const BlockState& b : m_listEscapeBlock) {
        if (b.escape) continue;
        any = true;
        // A block is listed once per cell it has in a line, which makes it likelier to be drawn.
        // With 6 columns and the door at the top, a block on 12, 13 and 14 enters row 2 three
        // times, while an upright one enters each of its rows once.
        for (int cell : b.cells) {
            const int line = byRow ? cell / w : cell % w;
            if (line < kHintLines) lines[static_cast<size_t>(line)].push_back(b.id);
        }
    }
    if (!any) return HintResult::None;
    const bool fromTop = m_emDoorDirection == D::EM_UP || m_emDoorDirection == D::EM_RIGHT;
    const std::vector<int>* group = nullptr;
    for (int i = 0; i < kHintLines && !group; ++i) {
        const auto& candidate = lines[static_cast<size_t>(fromTop ? kHintLines - 1 - i : i)];
        if (!candidate.empty()) group = &candidate;
    }
    if (!group) return HintResult::None;
    const int count = static_cast<int>(group->size());
    // From 0 to count - 2: the last entry is chosen only when it is the only one.
    const int pick = std::clamp(range ? range(0, count - 1) : 0, 0, std::max(0, count - 2));
    const int id = (*group)[static_cast<size_t>(pick)];
    BlockState* b = Find(id);
    // The array is cleared while b still points into the list; the erase further down ends that.
    Enter(*b, false);
    // Otherwise Undo would spend a step on a block that is gone.
    std::erase_if(m_listEscapeMoveRecord, [id](const EscapeMoveRecord& r) { return r.block == id; });
    m_listDeleteCellModel.push_back(id);
    std::erase_if(m_listEscapeBlock, [id](const BlockState& s) { return s.id == id; });
    m_events.Raise(BlockRemoved{id});
    TellUndo();
    return HintResult::Removed;
}

void EscapeBoard::StartEscape() {
    const BlockState* e = nullptr;
    for (const BlockState& b : m_listEscapeBlock)
        if (b.escape) e = &b;
    if (!e) return;
    m_events.Raise(modes::PlaySound{kFillSound});
    // Set when the exit begins, not when it ends, so Deaf() already refuses touches, undo and
    // hints while the block is moving out.
    m_bGameWin = true;
    m_escaping = true;
    m_target.reset();
    if (m_bIsInGuidance) {
        m_bIsInGuidance = false;
        m_events.Raise(GuidanceEnded{});
    }
    // The target lies the block's own length beyond the door cell's centre. With the door's centre
    // at x 375, images of 145 and 2 cells it is 375 + 290 = 665; from x -150 that is 815 units, or
    // 0.652 s at 1250 a second. The block's cells and position here stay unchanged, as the view
    // moves the object.
    const block::BoardPoint door = DoorCentre();
    const float n = static_cast<float>(e->cells.size());
    const float s = m_vecRealImageSize.x;
    EscapeStarted exit;
    exit.block = e->id;
    exit.alongX = m_emDoorDirection == D::EM_LEFT || m_emDoorDirection == D::EM_RIGHT;
    switch (m_emDoorDirection) {
        case D::EM_UP:
            exit.to = door.y + n * s;
            break;
        case D::EM_DOWN:
            exit.to = door.y - n * s;
            break;
        case D::EM_LEFT:
            exit.to = door.x - n * s;
            break;
        case D::EM_RIGHT:
        case D::EM_NONE:
            exit.to = door.x + n * s;
            break;
    }
    const float from = exit.alongX ? e->position.x : e->position.y;
    exit.seconds = std::abs(exit.to - from) / kExitSpeed;
    exit.snapping = m_emDoorDirection == D::EM_RIGHT;
    m_events.Raise(exit);
}

void EscapeBoard::Escaped() {
    // A repeated call, or one that comes after a new level was built, does not raise a second win.
    if (!m_escaping) return;
    m_escaping = false;
    m_events.Raise(modes::PlaySound{kFinishLineSound});
    m_events.Raise(modes::Vibrate{});
    m_events.Raise(modes::Won{});
}

// The step follows from the second block's cells alone. With 5 columns, 7, 12 and 17 lie above one
// another in column 2. On 7 and 12 the hand shows step 1, for that block. Moved up by 2 it covers
// 17 and 22, no longer 12, so step 2 turns to the first block. Moved up by just 1 it covers 12 and
// 17, and step 1 stays with the hand raised to 130.
void EscapeBoard::PlayGuidance() {
    if (!m_bIsInGuidance || m_listEscapeBlock.size() < 2) return;
    const std::vector<int>& cells = m_listEscapeBlock[1].cells;
    auto covers = [&](int cell) { return std::find(cells.begin(), cells.end(), cell) != cells.end(); };
    GuidanceShown shown;
    if (covers(7) && covers(12)) {
        shown = {1, {0, 0}, GUIDANCE_STATE_1};
    } else if (!covers(12)) {
        shown = {2, {0, 0}, GUIDANCE_STATE_2};
    } else if (covers(17)) {
        shown = {1, {0, GUIDANCE_RAISED_Y}, GUIDANCE_STATE_1};
    } else {
        shown = {2, {0, 0}, GUIDANCE_STATE_2};
    }
    // GuidanceAdmits reads this, so it also decides which block can be touched next.
    m_nGuidanceStep = shown.step;
    m_events.Raise(shown);
}

block::BoardPoint EscapeBoard::BlockSize(int id) const {
    const BlockState* b = Block(id);
    if (!b) return {};
    const float n = static_cast<float>(b->cells.size());
    return b->IsHorizontal() ? block::BoardPoint{m_vecRealImageSize.x * n, m_vecRealImageSize.y}
                             : block::BoardPoint{m_vecRealImageSize.x, m_vecRealImageSize.y * n};
}

int EscapeBoard::DoorLength() const {
    const bool sideways = m_emDoorDirection == D::EM_LEFT || m_emDoorDirection == D::EM_RIGHT;
    // Whole-number division drops the rest: 6 cells along the edge give 196, 5 give 235.
    return kDoorSpan / (sideways ? m_grid.Height() : m_grid.Width());
}

}  // namespace escape
