#pragma once
// The rules of one jigsaw level: pieces between the tray and the board, the drop shadow that
// snaps to the grid, drops refused outside the board or onto placed pieces, the order of placed
// pieces for undo, restart, hints, the guided first level and the win. The view turns touches
// into Move and Release and shows the state; what else it must do comes as events.
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "modes/block/jigsaw/rules/JigsawGeometry.h"
#include "modes/common/BoardEvents.h"

namespace jigsaw {

enum class JigsawBlockState { InDwonArea = 0, InPlayArea = 1, Moving = 2 };

inline constexpr int kFinishLineSound = 2;
inline constexpr int kLine1Sound = 14;
inline constexpr int kLine8Sound = 21;

struct Piece {
    int id = 0;  // its index in the level; a fixed piece is never dragged
    bool fixed = false;
    int colorId = 0;
    double scaleNum = 1;
    PieceMesh mesh;
    Vec2 downPosition;  // its bounding-box corner in the tray
    Vec2 putPosition;   // and on its own place
    Vec2 position;
    JigsawBlockState state = JigsawBlockState::InDwonArea;
    bool isPutRight = false;
};

// Where things are, in the pieces' panel coordinates.
struct BoardFrame {
    Box board{-PLAY_WIDTH / 2, -PLAY_HEIGHT / 2, PLAY_WIDTH, PLAY_HEIGHT};
    TrayFrame tray;
};

struct Shadow {
    int piece = -1;  // none
    Vec2 position;
    bool visible = false;
};

// A piece's state or place changed: show it again.
struct PieceChanged {
    int piece = 0;
    bool operator==(const PieceChanged&) const = default;
};
struct ShadowChanged {
    bool operator==(const ShadowChanged&) const = default;
};
// Hint image `slot` shows `piece` on its place.
struct HintShown {
    int slot = 0;
    int piece = 0;
    bool operator==(const HintShown&) const = default;
};

using JigsawEvent = std::variant<modes::PlaySound, modes::Vibrate, modes::UndoAvailable, modes::NewbieTip,
                                 modes::Won, PieceChanged, ShadowChanged, HintShown>;

class JigsawBoard {
public:
    // Whether `moving`, with its corner at `at`, overlaps a placed piece. The board asks it at
    // drop time; the default compares the collision outlines.
    using OverlapQuery =
        std::function<bool(const Piece& moving, Vec2 at, const std::vector<const Piece*>& placed)>;
    static bool OutlineOverlap(const Piece& moving, Vec2 at, const std::vector<const Piece*>& placed);

    // Starts the level; `guided` is the first level's lesson (pieces 3, 2, 1, 0 in turn).
    void Start(const JigsawLevelModel& level, const BoardFrame& frame, bool guided);
    void SetOverlapQuery(OverlapQuery query) { m_overlap = std::move(query); }

    // A drag step: the finger (already lifted by the input's offset) at `pos`. False when ignored.
    bool Move(int id, Vec2 pos);
    // The drop of the dragged piece, then the win test.
    void Release();
    void Reset();
    void Undo();
    // The piece a spent hint shows, or nothing (no item is taken then).
    std::optional<int> Hint();

    const std::vector<Piece>& Pieces() const { return m_pieces; }
    const Piece* GetPiece(int id) const;
    const Shadow& GetShadow() const { return m_shadow; }
    const std::vector<int>& PuttedList() const { return m_putted; }
    const std::vector<int>& TipedList() const { return m_tiped; }
    int CurrentMovingId() const { return m_moving; }
    bool Guided() const { return m_guided; }
    // The piece the lesson waits for, or nothing.
    std::optional<int> NextGuided() const;
    bool Solved() const;
    bool Won() const { return m_won; }
    const BoardFrame& Frame() const { return m_frame; }

    std::vector<JigsawEvent> TakeEvents() { return m_events.Take(); }

private:
    Piece* Find(int id);
    void SetInDown(Piece& p);
    void SetInPlay(Piece& p, Vec2 pos);
    Box ShadowBox() const;
    bool GuidanceAllowsDrop(const Piece& p);
    void PlayAudio();
    void TellUndo();

    std::vector<Piece> m_pieces;
    BoardFrame m_frame;
    Shadow m_shadow;
    std::vector<int> m_putted;
    std::vector<int> m_tiped;
    int m_moving = -1;
    bool m_guided = false;
    bool m_won = false;
    OverlapQuery m_overlap = &JigsawBoard::OutlineOverlap;
    modes::EventQueue<JigsawEvent> m_events;
};

}  // namespace jigsaw
