#pragma once
// The roll-ball board's rules, apart from its views: tiles on a grid with empty cells; the player
// touches a movable tile and swipes, and it slides one cell into the empty neighbour that way. After
// each slide the track is followed from the start terminal; when it reaches a terminal the level is
// won and the ball rolls along it. Up to 99 layouts are kept for undo; restart puts the starting
// layout back; the hint shows the solution's track once a level.
//
// A tile's id is the cell it starts on. The board component turns touches and frames into these
// calls, carries out the events they raise and moves the tiles' pictures.
#include <optional>
#include <variant>
#include <vector>

#include "modes/block/rollball/rules/BallRun.h"
#include "modes/block/rollball/rules/RollBallGeometry.h"
#include "modes/block/rollball/rules/RollBallLevelModel.h"
#include "modes/block/rollball/rules/TileCodes.h"
#include "modes/common/BoardEvents.h"
#include "modes/common/MoveHistory.h"

namespace rollball {

// The sound of a slide, numbered as the game's sound list numbers it.
inline constexpr int kSlideSound = 22;
// The one tile the first level's tutorial lets the player touch.
inline constexpr int kTutorialTile = 6;

// A slide the player asks for: the tile and the way it goes.
struct Slide {
    int id = -1;
    MoveDirection direction = MoveDirection::up;
    bool operator==(const Slide&) const = default;
};

// A tile began to slide from one cell to its neighbour; the view moves its picture there in
// kMovingDuration and then calls SlideEnded.
struct SlideStarted {
    int id = -1;
    int from = -1;
    int to = -1;
    MoveDirection direction = MoveDirection::up;
    bool operator==(const SlideStarted&) const = default;
};
// Every tile is put on its cell at once (a level's start, undo, restart).
struct LayoutPlaced {
    bool operator==(const LayoutPlaced&) const = default;
};
// One picture of the hint overlay: the cell and the code whose hint look it takes (0: hidden).
struct HintImage {
    int cell = -1;
    int code = 0;
    bool operator==(const HintImage&) const = default;
};
struct HintShown {
    std::vector<HintImage> images;  // one per cell of the solution, in its order
    bool operator==(const HintShown&) const = default;
};
struct HintHidden {
    bool operator==(const HintHidden&) const = default;
};
// The track is complete: the ball rolls through these tiles (ids, start terminal first), then the
// level finishes.
struct TrackComplete {
    std::vector<int> passWay;
    bool operator==(const TrackComplete&) const = default;
};

using RollBallEvent = std::variant<modes::PlaySound, modes::Vibrate, modes::UndoAvailable, modes::NewbieTip,
                                   SlideStarted, LayoutPlaced, HintShown, HintHidden, TrackComplete>;

class RollBallBoard {
public:
    static constexpr float kMovingDuration = 0.15f;  // a tile's slide, seconds
    static constexpr size_t kHistoryCapacity = 99;   // undo layouts kept
    // Cell to tile id, -1 for an empty cell.
    using Layout = std::vector<int>;

    // A new level on a board of `geometry`: tiles on their starting cells, nothing selected, no
    // undo, no hint. Raises the tutorial hint hand (TIP_1 when `needNewbieTip`, else closed), the
    // undo button off, the hint hidden and the layout placed. False for a level that is not well
    // formed (CheckLevel): the board then has no tiles, takes no input and raises nothing.
    bool Start(const RollBallLevelModel& level, const BoardGeometry& geometry, bool needNewbieTip = false);

    // A tile was touched at `pointer`: it is selected when it can slide at least one way. Ignored
    // for an unknown id, after the win and, in the tutorial, for every tile but kTutorialTile.
    bool TouchDown(int id, Vec2 pointer);
    // One frame of the selected tile's swipe, `pointer` the touch (nullopt: no touch, or a cancelled
    // one, which drops the selection). Once the pointer went further than the detection distance,
    // the selected tile slides that way if it can (the slide it started is returned); a blocked way,
    // or a tile still sliding, keeps the selection waiting.
    std::optional<Slide> SwipeFrame(std::optional<Vec2> pointer);
    void DropSelection() { m_currentID = -1; }

    // Whether the tile on `cell` is movable and the neighbouring cell that way is on the board and
    // empty.
    bool CanMove(int cell, MoveDirection direction) const;
    // Whether the slide may start now: a tile that can move that way, no slide under way, not won.
    bool CheckSlide(const Slide& slide) const;
    // Starts the slide when CheckSlide allows it: keeps the layout for undo, moves the tile on the
    // board, sounds, vibrates and raises SlideStarted. False, and nothing changes, otherwise.
    bool Apply(const Slide& slide);
    // The slide's picture arrived: the track is checked; a complete one wins the level (the ball's
    // run, the hint hidden, the tutorial hand closed). True on the win.
    bool SlideEnded();

    // Puts the newest kept layout back (the starting one when none is kept, which also turns the
    // undo button off). Ignored while a tile slides and after the win.
    bool Undo();
    // The starting layout, no undo kept. Ignored while a tile slides and after the win.
    bool Restart();
    // Shows the solution's track over the board, once a level; not after the win. True when shown:
    // the view then takes a hint item.
    bool GiveTip();

    // Follows the track from the start terminal over the tiles as they stand now; on success
    // passWay() holds the tiles' ids along it.
    bool CheckIsOver();

    bool Playable() const { return m_playable; }
    const RollBallLevelModel& level() const { return m_level; }
    const BoardGeometry& geometry() const { return m_geometry; }
    int width() const { return m_level.widthNum; }
    int height() const { return m_level.heightNum; }
    // The id of the tile on `cell`, -1 when empty or off the board.
    int TileAt(int cell) const;
    // The cell the tile stands on, -1 when there is no such tile.
    int PosOf(int id) const;
    // The tile's code, 0 when there is no such tile.
    int CodeOf(int id) const;
    bool HasTile(int id) const { return PosOf(id) >= 0; }
    // The tiles' ids in cell order: the order the view takes pictures from its pool.
    std::vector<int> TileIds() const;
    const Layout& layout() const { return m_layout; }
    const Layout& defaultLayout() const { return m_default; }
    // The code on each cell as the tiles stand now.
    std::vector<int> CodesByCell() const;
    size_t HistorySize() const { return m_history.Size(); }

    int currentID() const { return m_currentID; }
    Vec2 startPos() const { return m_startPos; }
    Vec2 endPos() const { return m_endPos; }
    float DetectionDistance() const;
    bool isMoving() const { return m_isMoving; }
    bool isOver() const { return m_isOver; }
    bool needNewbieTip() const { return m_needNewbieTip; }
    bool tipShown() const { return m_tipShown; }
    const std::vector<int>& passWay() const { return m_passWay; }

    // The legs of the ball's run along passWay(), from the tiles' cells and the geometry's scale;
    // `tileWidth` is the template's width.
    std::vector<BallLeg> BallLegs(float tileWidth) const;

    std::vector<RollBallEvent> TakeEvents() { return m_events.Take(); }

private:
    void Place(const Layout& layout);

    RollBallLevelModel m_level;
    BoardGeometry m_geometry;
    Layout m_layout;
    Layout m_default;
    std::vector<int> m_posOf;  // tile id (its starting cell) to its cell now, -1 for no tile
    modes::MoveHistory<Layout> m_history{kHistoryCapacity};
    std::vector<int> m_passWay;
    int m_currentID = -1;
    Vec2 m_startPos, m_endPos;
    bool m_playable = false;
    bool m_isMoving = false;
    bool m_isOver = false;
    bool m_needNewbieTip = false;
    bool m_tipShown = false;
    modes::EventQueue<RollBallEvent> m_events;
};

}  // namespace rollball
