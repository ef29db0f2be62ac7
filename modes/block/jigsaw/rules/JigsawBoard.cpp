/*
 * Runs one jigsaw level as a small state machine whose effects leave as queued events. Start
 * builds the pieces, Move drags one and snaps the shadow under it, and Release puts the piece
 * where the shadow lies or sends it back to the tray, then tests for the win. Move and Release
 * share m_moving and m_shadow, so a drop is judged by the last Move. After a win, Move, Release,
 * Reset, Undo and Hint do nothing until the next Start.
 */
#include "modes/block/jigsaw/rules/JigsawBoard.h"

#include <algorithm>

namespace jigsaw {

namespace {

constexpr int kGuideOrder[] = {3, 2, 1, 0};

float Distance(Vec2 a, Vec2 b) {
    return Length(a - b);
}

}  // namespace

// A piece may have several polygons, so each outline of one is tried against each outline of the
// other. The outlines are relative to the piece's corner; the placed piece's position and `at`
// move them into the same coordinates.
bool JigsawBoard::OutlineOverlap(const Piece& moving, Vec2 at, const std::vector<const Piece*>& placed) {
    for (const Piece* other : placed)
        for (const auto& a : moving.mesh.outlines)
            for (const auto& b : other->mesh.outlines)
                if (OutlinesOverlap(a, at, b, other->position)) return true;
    return false;
}

void JigsawBoard::Start(const JigsawLevelModel& level, const BoardFrame& frame, bool guided) {
    // Events of the previous level that nobody has taken yet are dropped, so the view cannot apply
    // them to the new pieces.
    m_events.Clear();
    m_frame = frame;
    m_pieces.clear();
    m_putted.clear();
    m_tiped.clear();
    m_moving = -1;
    m_won = false;
    m_shadow = {};
    m_guided = guided;
    m_events.Raise(modes::NewbieTip{guided ? NewBieState::TIP_1 : NewBieState::Close});
    for (size_t i = 0; i < level.blockData.size(); ++i) {
        const JigsawBlockModel& record = level.blockData[i];
        Piece p;
        // The id is the index in m_pieces, which GetPiece relies on; pieces must stay in level
        // order.
        p.id = static_cast<int>(i);
        p.fixed = !record.Movable();
        p.colorId = record.colorId;
        p.scaleNum = record.scaleNum;
        p.mesh = BuildPieceMesh(record);
        p.downPosition = DownPosition(record.tipPos, frame.tray);
        p.putPosition = PutPosition(p.mesh);
        p.position = p.downPosition;
        // A fixed piece starts on its place and counts as right, so Solved needs no special case
        // for it, and it blocks drops like a placed one.
        if (p.fixed) {
            p.state = JigsawBlockState::InPlayArea;
            p.position = p.putPosition;
            p.isPutRight = true;
        }
        m_pieces.push_back(std::move(p));
        m_events.Raise(PieceChanged{static_cast<int>(i)});
    }
    m_events.Raise(ShadowChanged{});
    m_events.Raise(modes::UndoAvailable{false});
}

// The pointer leads into m_pieces and is void after the next Start. An id out of range, such as
// the -1 of "no piece", gives null.
const Piece* JigsawBoard::GetPiece(int id) const {
    if (id < 0 || id >= static_cast<int>(m_pieces.size())) return nullptr;
    return &m_pieces[static_cast<size_t>(id)];
}

Piece* JigsawBoard::Find(int id) {
    return const_cast<Piece*>(GetPiece(id));
}

// The first piece in the guide order that is not right yet; ids the level lacks are passed over.
// With 3 right and 2 in the tray it is 2.
std::optional<int> JigsawBoard::NextGuided() const {
    if (!m_guided) return std::nullopt;
    for (int id : kGuideOrder)
        if (const Piece* p = GetPiece(id); p && !p->isPutRight) return id;
    return std::nullopt;
}

bool JigsawBoard::Solved() const {
    return !m_pieces.empty() &&
           std::all_of(m_pieces.begin(), m_pieces.end(), [](const Piece& p) { return p.isPutRight; });
}

void JigsawBoard::SetInDown(Piece& p) {
    p.state = JigsawBlockState::InDwonArea;
    p.position = p.downPosition;
    p.isPutRight = false;
    m_events.Raise(PieceChanged{p.id});
}

void JigsawBoard::SetInPlay(Piece& p, Vec2 pos) {
    p.state = JigsawBlockState::InPlayArea;
    p.position = pos;
    // Being right is apart from being placed: a piece may lie on a free but wrong grid point. Grid
    // points are 83.6 apart, so the limit of 5 only forgives rounding.
    p.isPutRight = Distance(pos, p.putPosition) < kRightDistance;
    m_events.Raise(PieceChanged{p.id});
}

// With no piece in the shadow the box has no size.
Box JigsawBoard::ShadowBox() const {
    const Piece* p = GetPiece(m_shadow.piece);
    const Vec2 size = p ? p->mesh.size : Vec2{};
    return {m_shadow.position.x, m_shadow.position.y, size.x, size.y};
}

bool JigsawBoard::Move(int id, Vec2 pos) {
    if (m_won) return false;
    Piece* p = Find(id);
    if (!p || p->fixed) return false;
    if (auto next = NextGuided()) {
        if (id != *next) return false;
        m_events.Raise(modes::NewbieTip{NewBieState::Close});
    }
    if (id != m_moving) {
        m_moving = id;
        m_shadow.piece = id;
    }
    p->state = JigsawBlockState::Moving;
    // `pos` becomes the middle of the piece's bottom edge, while position is its bottom-left
    // corner, hence half the width is taken off x and nothing off y.
    p->position = pos - Vec2{p->mesh.size.x / 2, 0};
    // A piece lifted off its own place stops counting as right, so the level cannot be solved
    // while it is in the hand.
    p->isPutRight = false;
    m_events.Raise(PieceChanged{id});
    m_shadow.position = Snap(p->position);
    m_shadow.visible = Contains(m_frame.board, ShadowBox());
    m_events.Raise(ShadowChanged{});
    return true;
}

bool JigsawBoard::GuidanceAllowsDrop(const Piece& p) {
    const auto next = NextGuided();
    if (!next) return true;
    // The step's index in the guide order picks the tip: piece 2 has index 1, so a right drop
    // raises TIP_3 and a wrong one repeats TIP_2.
    const int c = static_cast<int>(std::find(std::begin(kGuideOrder), std::end(kGuideOrder), *next) -
                                   std::begin(kGuideOrder));
    if (p.id != *next) return false;
    if (Distance(m_shadow.position, p.putPosition) < kRightDistance) {
        static constexpr NewBieState after[] = {NewBieState::TIP_2, NewBieState::TIP_3, NewBieState::TIP_4,
                                                NewBieState::Close};
        m_events.Raise(modes::NewbieTip{after[c]});
        return true;
    }
    static constexpr NewBieState again[] = {NewBieState::TIP_1, NewBieState::TIP_2, NewBieState::TIP_3,
                                            NewBieState::TIP_4};
    m_events.Raise(modes::NewbieTip{again[c]});
    return false;
}

void JigsawBoard::Release() {
    if (m_won) return;
    // Without a dragged piece Find(-1) is null, so only the shadow is cleared and the win tested.
    if (Piece* p = Find(m_moving)) {
        const bool allowed = GuidanceAllowsDrop(*p);
        bool put = false;
        if (allowed && Contains(m_frame.board, ShadowBox())) {
            // Asked now, at the drop: the placed pieces as they lie at this moment.
            std::vector<const Piece*> placed;
            // The dragged piece is in the Moving state and is left out by its id as well, so it
            // cannot block itself.
            for (const Piece& other : m_pieces)
                if (other.id != p->id && other.state == JigsawBlockState::InPlayArea)
                    placed.push_back(&other);
            put = !m_overlap(*p, m_shadow.position, placed);
        }
        if (put) {
            SetInPlay(*p, m_shadow.position);
            // A piece moved from one spot on the board to another keeps its old turn in the undo
            // order: with 0 then 1 placed, moving 0 again still leaves 1 as the next to undo.
            // Guided drops are not listed, so the lesson has no undo.
            if (!m_guided && std::find(m_putted.begin(), m_putted.end(), p->id) == m_putted.end())
                m_putted.push_back(p->id);
            PlayAudio();
        } else {
            SetInDown(*p);
            std::erase(m_putted, p->id);
        }
        TellUndo();
    }
    m_moving = -1;
    m_shadow = {};
    m_events.Raise(ShadowChanged{});
    if (Solved()) {
        m_won = true;
        m_events.Raise(modes::PlaySound{kFinishLineSound});
        m_events.Raise(modes::Won{});
    }
}

void JigsawBoard::PlayAudio() {
    m_events.Raise(modes::Vibrate{});
    // The sound rises with the number of listed pieces: the first gives 14, the eighth 21, and
    // later ones stay at 21. In the lesson the list is empty, so there is only the vibration.
    const int k = static_cast<int>(m_putted.size());
    if (k >= 1) m_events.Raise(modes::PlaySound{std::min(kLine1Sound + k - 1, kLine8Sound)});
}

void JigsawBoard::TellUndo() {
    m_events.Raise(modes::UndoAvailable{!m_putted.empty()});
}

// Hints already shown are kept: m_tiped is cleared by Start alone, so a restart does not offer the
// same pieces again.
void JigsawBoard::Reset() {
    if (m_won) return;
    m_shadow = {};
    m_events.Raise(ShadowChanged{});
    for (Piece& p : m_pieces)
        if (!p.fixed) SetInDown(p);
    m_moving = -1;
    m_putted.clear();
    TellUndo();
    if (m_guided) m_events.Raise(modes::NewbieTip{NewBieState::TIP_1});
}

void JigsawBoard::Undo() {
    if (m_won) return;
    if (!m_putted.empty() && !m_guided) {
        const int id = m_putted.back();
        m_putted.pop_back();
        // Undo takes the piece to the tray, not to an earlier spot on the board.
        if (Piece* p = Find(id)) SetInDown(*p);
    }
    TellUndo();
}

std::optional<int> JigsawBoard::Hint() {
    if (m_won) return std::nullopt;
    for (const Piece& p : m_pieces) {
        // Pieces are tried in level order, past those that are right or already hinted. With 0
        // right and 1 hinted, the next hint is piece 2 in slot 1.
        if (p.isPutRight || std::find(m_tiped.begin(), m_tiped.end(), p.id) != m_tiped.end()) continue;
        const int slot = static_cast<int>(m_tiped.size());
        m_tiped.push_back(p.id);
        m_events.Raise(HintShown{slot, p.id});
        return p.id;
    }
    return std::nullopt;
}

}  // namespace jigsaw
