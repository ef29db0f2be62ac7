#pragma once
// The escape board's rules, apart from its views: blocks slide along their axes on a grid with
// a door on one edge; a block is dragged within the cells it could slide to when touched (at
// most kMaxDragCells each way), snaps to whole cells on release and leaves an undo record; the
// escape block leaves through the door as soon as it is touched with nothing between it and the
// door. A hint removes an ordinary block near the door for the rest of the level (or lets the
// escape block out). The first level of the first style runs a tutorial that admits one block
// at a time.
//
// Board space: 900 x 900 units centred on the origin, row 0 at the bottom (block::BoardGrid).
// The board component turns touches into these calls, carries out the events they raise and
// places the block objects where Blocks() says.
#include <functional>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "modes/block/common/BoardGrid.h"
#include "modes/block/escape/rules/EscapeLevelModel.h"
#include "modes/common/BoardEvents.h"

namespace escape {

// Sounds, numbered as the game's sound list numbers them.
inline constexpr int kFillSound = 22;
inline constexpr int kFinishLineSound = 2;

inline constexpr float kBoardSize = 900;        // board units a side
inline constexpr float kDesignImageSize = 145;  // a cell's block image on a kDesignCells board
inline constexpr int kDesignCells = 6;
inline constexpr int kMaxDragCells = 6;    // the farthest a block goes in one touch, each way
inline constexpr float kExitSpeed = 1250;  // board units a second
inline constexpr int kDoorThickness = 58;
inline constexpr int kDoorSpan = 1176;  // divided by the cells along the door's edge
inline constexpr int kHintLines = 10;   // lines 0 to 9 are looked at by a hint

// How far a block may be dragged from where it was touched: lowest and highest x, lowest and
// highest y.
struct MoveBorderStruct {
    float m_fRowMin = 0;
    float m_fRowMax = 0;
    float m_fColumnMin = 0;
    float m_fColumnMax = 0;
    bool operator==(const MoveBorderStruct&) const = default;
};

// One undo record: the block and the move that takes it back.
struct EscapeMoveRecord {
    int block = 0;
    ENUM_DIRECTION m_emMoveDirection = ENUM_DIRECTION::EM_NONE;  // opposite of the move's
    int m_nMoveCell = 0;                                         // 0 or more
    bool operator==(const EscapeMoveRecord&) const = default;
};

// A live block. Its id is its place in the level's block list, so it stays when hints remove
// others.
struct BlockState {
    int id = 0;
    int direction = kHorizontal;
    bool escape = false;
    std::vector<int> cells;          // covered now
    block::BoardPoint position;      // now, following a drag
    block::BoardPoint lastPosition;  // at the last whole-cell placement
    MoveBorderStruct border;         // computed at the last touch down
    bool IsHorizontal() const { return direction == kHorizontal; }
};

// ---- what the view carries out ----
// The level was (re)built: the old block objects go, one object per Blocks() entry is made, the
// door is placed.
struct LevelBuilt {
    bool operator==(const LevelBuilt&) const = default;
};
// The block's position changed: place its object.
struct BlockMoved {
    int block = 0;
    bool operator==(const BlockMoved&) const = default;
};
// A hint took the block off the board: destroy its object.
struct BlockRemoved {
    int block = 0;
    bool operator==(const BlockRemoved&) const = default;
};
// The escape block leaves: its x (alongX) or y goes to `to` over `seconds`, linearly, rounded to
// whole units when `snapping`; Escaped() is called when it is out.
struct EscapeStarted {
    int block = 0;
    bool alongX = true;
    float to = 0;
    float seconds = 0;
    bool snapping = false;
    bool operator==(const EscapeStarted&) const = default;
};
// The tutorial's hand: its step, its position and the animation state to play from the start.
struct GuidanceShown {
    int step = 1;
    block::BoardPoint hand;
    const char* state = "";
    bool operator==(const GuidanceShown& o) const {
        return step == o.step && hand == o.hand && std::string_view(state) == o.state;
    }
};
// The hand goes.
struct GuidanceEnded {
    bool operator==(const GuidanceEnded&) const = default;
};

using EscapeEvent =
    std::variant<modes::PlaySound, modes::Vibrate, modes::UndoAvailable, modes::Won, LevelBuilt, BlockMoved,
                 BlockRemoved, EscapeStarted, GuidanceShown, GuidanceEnded>;

class EscapeBoard {
public:
    static constexpr const char* GUIDANCE_STATE_1 = "Escape_NewBieTip1";
    static constexpr const char* GUIDANCE_STATE_2 = "Escape_NewBieTip2";
    static constexpr float GUIDANCE_RAISED_Y = 130;

    enum class Down { Ignored, Escaping, Dragging };
    enum class HintResult { None, Escaping, Removed };

    // A new level: the blocks a hint removed come back, the undo list is empty, the tutorial runs
    // when `tutorial` (the first level of the first style, nothing of the mode finished) and the
    // level has the two blocks it points at. False for a level CheckLevel refuses: the board is
    // then empty and takes no input.
    bool Start(const EscapeLevelModel& level, bool tutorial);
    // Builds the level again, without the blocks hints removed, and decides the tutorial again;
    // only with a level, at least one undo record, before the escape and while nothing is dragged.
    bool Restart(bool tutorial);

    // A finger down on a block. Ignored with no level, after the escape, on a block the tutorial
    // does not admit, and while another block is dragged (a second finger). Otherwise the drag
    // limits are taken; with the way to the door open the escape block leaves, else the block is
    // dragged.
    Down TouchDown(int block);
    // The dragging finger moved by (dx, dy) screen units: one board unit each, along the dragged
    // block's axis, kept inside its limits. False when nothing is dragged.
    bool DragBy(float dx, float dy);
    // The finger on `block` is lifted: ignored unless it is the dragged block. The block snaps to
    // whole cells (more than half a pitch rounds on), and a displaced block leaves an undo
    // record, 0 cells when it came back to its cell.
    void TouchUp(int block);
    // The dragged block's finger is gone without a lift (the page was covered or closed).
    void Release();
    // Takes back the newest record; ignored after the escape, with no record, or while a block is
    // dragged (it could move another block into the dragged one's free range).
    bool Undo();
    // Ignored after the escape, during the tutorial and while a block is dragged. Lets the escape
    // block out when its way is open, else removes an ordinary block in the line nearest the
    // door (the last entry of that line's list only when it is the one). `range(lo, hi)` draws
    // from [lo, hi) (lo when empty). The caller takes one hint item when this acts.
    HintResult Hint(const std::function<int(int, int)>& range);
    // The escape block is out: the finish sounds and Won.
    void Escaped();

    // The move test: the block can slide n cells that way in one go (the cells it would cover are
    // on the board, in its row for a sideways move, and free or its own).
    bool CanMove(int block, ENUM_DIRECTION direction, int n) const;
    // The escape block could leave now.
    bool EscapeOpen() const;

    bool Playable() const { return m_playable; }
    bool Won() const { return m_bGameWin; }
    bool Escaping() const { return m_escaping; }
    std::optional<int> Dragged() const { return m_target; }
    const EscapeLevelModel& Level() const { return m_level; }
    const block::BoardGrid& Grid() const { return m_grid; }
    const std::vector<BlockState>& Blocks() const { return m_listEscapeBlock; }
    const BlockState* Block(int id) const;
    // The block covering each cell, or -1.
    int At(int cell) const { return m_grid.IsCell(cell) ? m_arrEscapeBlock[static_cast<size_t>(cell)] : -1; }
    const std::vector<EscapeMoveRecord>& Records() const { return m_listEscapeMoveRecord; }
    const std::vector<int>& Removed() const { return m_listDeleteCellModel; }
    bool InGuidance() const { return m_bIsInGuidance; }
    int GuidanceStep() const { return m_nGuidanceStep; }
    // The tutorial admits this block.
    bool GuidanceAdmits(int block) const;

    // Geometry of the level.
    block::BoardPoint Pitch() const { return m_grid.Pitch(); }
    block::BoardPoint ImageSize() const { return m_vecRealImageSize; }
    block::BoardPoint BlockSize(int block) const;
    ENUM_DIRECTION DoorSide() const { return m_emDoorDirection; }
    block::BoardPoint DoorCentre() const { return m_grid.Centre(m_level.m_nMapOut); }
    // The door's length along its edge (its thickness is kDoorThickness).
    int DoorLength() const;

    std::vector<EscapeEvent> TakeEvents() { return m_events.Take(); }

private:
    BlockState* Find(int id);
    bool Deaf() const { return !m_playable || m_bGameWin; }
    void Build(bool tutorial);
    void Enter(const BlockState& block, bool add);
    void CalulateMoveBorder(BlockState& block);
    void MoveByCells(BlockState& block, ENUM_DIRECTION direction, int n);
    void StartEscape();
    void PlayGuidance();
    void TellUndo() { m_events.Raise(modes::UndoAvailable{!m_listEscapeMoveRecord.empty()}); }

    EscapeLevelModel m_level;
    block::BoardGrid m_grid;
    block::BoardPoint m_vecRealImageSize;
    ENUM_DIRECTION m_emDoorDirection = ENUM_DIRECTION::EM_NONE;
    std::vector<BlockState> m_listEscapeBlock;
    std::vector<int> m_arrEscapeBlock;  // [row * width + column]
    std::vector<EscapeMoveRecord> m_listEscapeMoveRecord;
    std::vector<int> m_listDeleteCellModel;  // ids of the blocks hints removed
    std::optional<int> m_target;
    bool m_playable = false;
    bool m_bGameWin = false;
    bool m_escaping = false;
    bool m_bIsInGuidance = false;
    int m_nGuidanceStep = 0;
    modes::EventQueue<EscapeEvent> m_events;
};

}  // namespace escape
