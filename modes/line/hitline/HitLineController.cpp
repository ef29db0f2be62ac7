/*
 * Connects the rules board with the cells and the brush. A new level, a swipe, a skip and the end
 * of a slide each change the rules first and then carry out the events these raised, which the
 * Handle overloads turn into brush turns, slides, filled rows and the finish. A slide takes time:
 * its update callback stretches the painted segment, and its end goes back to the rules, which may
 * raise further events. Cells are found through blockdict by their index, counted row by row.
 */
#include "modes/line/hitline/HitLineController.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"

using K = MessageDefines;
using Self = HitLineController;

namespace {

engine::Vector2 Mid(engine::Vector2 a, engine::Vector2 b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

float Distance(engine::Vector2 a, engine::Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void HitLineController::OnEnable() {
    BoardBase::OnEnable();
    Messenger<HitLineInputStatus>::AddListener<K::OnHitLineInput>(this, &Self::OnHitLineInput);
    Messenger<>::AddListener<K::OnADSkip>(this, &Self::SkipCurrentLevel);
}

void HitLineController::OnDisable() {
    StopListening<K::OnHitLineInput, HitLineInputStatus>(this, &Self::OnHitLineInput);
    StopListening<K::OnADSkip>(this, &Self::SkipCurrentLevel);
    BoardBase::OnDisable();
}

HitLineBlock* HitLineController::GetBlock(int index) const {
    const auto found = blockdict.find(index);
    return found == blockdict.end() ? nullptr : found->second.Get();
}

void HitLineController::InitGame(const HitLineLevelModel& level) {
    board.emplace(level, IsTutorialLevel(LevelStyle::Rolling_Level_1));
    blockdict.clear();
    if (HitLinePaint* paint = linePaint.Get()) {
        // A slide of the previous level may still be running. It is stopped without its end
        // callback, which would otherwise call EndSlide on the new board.
        paint->StopBrush();
        paint->Clear();
    }
    m_colorIndex = engine::Random::Shared().Range(0, 4);
    LayOut(level);
    // Events of the new board wait until the layout is done, because handling a slide looks up its
    // cells.
    CarryEvents();
}

// The paint runs over the cells; their outline pieces move to the layer "Edges" above it (a
// sibling of the content after the paint's lines), each where its cell is, so the shape's outline
// stays in sight on painted cells. A layout without that layer keeps them in the cells.
static void RaiseOutline(engine::RectTransform& content) {
    engine::Transform* panel = content.transform().parent();
    engine::GameObject* edges = panel ? panel->gameObject()->FindChild("Edges") : nullptr;
    if (!edges) return;
    for (engine::GameObject* cell : content.gameObject()->Children()) {
        auto* block = cell->GetComponent<HitLineBlock>();
        engine::RectTransform* border = block ? block->border.Get() : nullptr;
        if (!border) continue;
        // The border leaves its cell here, so position and scale are copied by hand, and this must
        // run after all cells are placed. A spare cell has scale zero, which hides its border in
        // the new layer too. On a reused cell the border may already be there and is only placed
        // again.
        border->transform().SetParent(&edges->transform(), false);
        const engine::Transform& at = cell->transform();
        border->SetLocalPosition(at.localPosition());
        border->SetLocalScale(at.localScale());
    }
}

// Reuses the children of the content before cloning new ones. Each cell is placed first, then
// initialised, and gets its outline last: Init reads the position, and it clears the borders that
// SetBorder adds.
bool HitLineController::LayOut(const HitLineLevelModel& level) {
    HitLinePaint* paint = linePaint.Get();
    HitLineBlock* templateCell = blockTemplate.Get();
    engine::RectTransform* content = playContent.Get();
    if (!templateCell || !content) {
        engine::Log::Error("Hit-line board: no cell template or content to lay the level out in");
        return false;
    }
    const engine::Vector2 cell = engine::RectTransform::Of(templateCell)->size();
    const int W = level.width, H = level.height;
    float s = 1;
    if (auto* panel = playPanel.Get()) {
        const engine::Vector2 p = panel->size();
        // The panel is measured against the span between the centres of the outer cells, hence W -
        // 1: six columns of 100 units in a panel 400 wide give 400 / 5 / 100 = 0.8. The scale
        // starts at 1, so a small board is not enlarged. A single column or row sets no limit,
        // which also avoids a division by zero.
        if (W > 1 && cell.x > 0) s = std::min(s, p.x / static_cast<float>(W - 1) / cell.x);
        if (H > 1 && cell.y > 0) s = std::min(s, p.y / static_cast<float>(H - 1) / cell.y);
        panel->SetLocalScale({s, s, s});
    }
    if (paint) paint->SetScale(s);

    // Centres the grid on the content's origin with row 0 at the top: five columns of 100 units
    // start at ox = -200 and end at 200.
    const float ox = (1 - W) * 0.5f * cell.x, oy = (H - 1) * 0.5f * cell.y;
    engine::GameObject* parent = content->gameObject();
    int placed = 0;
    for (int i = 0; i < W * H; ++i) {
        const int code = level.blocks[static_cast<size_t>(i)];
        // Positive codes are paintable cells and kBox is a box; the rest are gaps that use up no
        // object, so `placed` can fall behind i.
        if (code <= 0 && code != hitline::kBox) continue;
        // The children are read again for each cell, because a clone made in an earlier round has
        // joined them.
        const auto children = parent->Children();
        engine::GameObject* go = placed < static_cast<int>(children.size())
                                     ? children[static_cast<size_t>(placed)]
                                     : engine::GameObject::Instantiate(templateCell->gameObject(), parent);
        ++placed;
        go->SetActive(true);
        go->SetName(std::to_string(i));
        auto* rt = engine::RectTransform::Of(go);
        rt->SetLocalPosition(
            {ox + cell.x * static_cast<float>(i % W), oy - cell.y * static_cast<float>(i / W), 0});
        rt->SetLocalScale({1, 1, 1});
        rt->SetLocalEulerZ(0);
        auto* block = go->GetComponent<HitLineBlock>();
        block->Init(i, code > 0);
        blockdict[i] = block;
    }
    const auto children = parent->Children();
    // Cells left over from a larger level are scaled to zero and kept for reuse; the loop above
    // sets the scale back to 1 when one is needed again. They have no entry in blockdict.
    for (size_t c = static_cast<size_t>(placed); c < children.size(); ++c)
        engine::RectTransform::Of(children[c])->SetLocalScale({0, 0, 0});

    for (const auto& [index, pieces] : hitline::OutlinePieces(level))
        if (HitLineBlock* block = GetBlock(index))
            for (auto piece : pieces) block->SetBorder(piece);
    RaiseOutline(*content);

    if (paint) {
        if (HitLineBlock* start = GetBlock(level.start)) {
            paint->SetStartLine(start->LocalPosition());
            paint->SetBrushPostition(start->LocalPosition());
        }
        paint->SetPaintColor(m_colorIndex);
        paint->OnInit();
    }
    return true;
}

void HitLineController::CarryEvents() {
    if (!board) return;
    // When a slide cannot be shown, HitLine calls OnBrushEnd at once, so this method can run again
    // inside its own loop. The events of that end are then handled before the outer loop goes on.
    for (const auto& e : board->TakeEvents()) std::visit([this](const auto& x) { Handle(x); }, e);
}

void HitLineController::OnHitLineInput(HitLineInputStatus dir) {
    if (!board) return;
    board->Apply(dir);
    CarryEvents();
}

void HitLineController::Handle(const hitline::BrushTurned& e) {
    if (auto* paint = linePaint.Get()) paint->SetBrushRotation(hitline::RotationOf(e.dir));
}

void HitLineController::Handle(const hitline::SlideStarted& e) {
    HitLine(e.slide);
}

void HitLineController::Handle(const hitline::RowsFilled& e) {
    BrushFillAll(e.runs);
}

void HitLineController::Handle(const modes::Won& e) {
    // The brush stops drawing above the board before the fireworks.
    if (auto* paint = linePaint.Get()) paint->OnFinished();
    BoardBase::Handle(e);
}

void HitLineController::OnCelebrate() {
    Messenger<bool>::Broadcast<K::SwitchADSkipButton>(false);
}

void HitLineController::OnSettle() {
    Messenger<bool>::Broadcast<K::SwitchADSkipButton>(true);
}

engine::SpritePtr HitLineController::GetLineSprite(int start, HitLineInputStatus dir) const {
    const HitLineBlock* block = GetBlock(start);
    // A start index without a cell counts as a cell with no corners.
    switch (hitline::LineSpriteFor(block ? block->cornerList : std::vector<BorderCornerStatus>{}, dir)) {
        case LineSprite::fourCornerLine:
            return fourCornerLine;
        case LineSprite::threeCornerLeft:
            return threeCornerLeft;
        case LineSprite::threeCornerRight:
            return threeCornerRight;
        case LineSprite::twoCornerLine:
            break;
    }
    return twoCornerLine;
}

void HitLineController::HitLine(const hitline::Slide& slide) {
    HitLinePaint* paint = linePaint.Get();
    HitLineBlock* end = GetBlock(slide.to);
    if (!paint || !end) {
        // Without a brush component or a target cell there is nothing to animate, but the rules
        // still have to learn that the slide is over.
        OnBrushEnd();
        return;
    }
    // A slide that opens no new segment only moves the brush; OnBrushUpdate leaves the lines alone
    // for the same reason.
    if (slide.newSegment) {
        paint->AddLine(slide.lineIndex);
        paint->SetLine(slide.lineIndex, GetLineSprite(slide.from, slide.dir), hitline::RotationOf(slide.dir));
    }
    // The callbacks run later, so they hold a reference that is tested on each call, and their own
    // copy of the slide instead of the event's.
    engine::Ref<HitLineController> self(this);
    paint->DoMoveBrush(
        end->LocalPosition(), hitline::SlideSeconds(slide.cells),
        [self, slide](engine::Vector2) {
            if (auto* c = self.Get()) c->OnBrushUpdate(slide);
        },
        [self] {
            if (auto* c = self.Get()) c->OnBrushEnd();
        });
}

void HitLineController::OnBrushUpdate(const hitline::Slide& slide) {
    HitLinePaint* paint = linePaint.Get();
    HitLineBlock* start = GetBlock(slide.from);
    if (!slide.newSegment || !paint || !start || !board || !board->isInited()) return;
    // The tail is the edge of the start cell behind the brush, so the segment covers that cell in
    // full: for a slide up it is the lower edge.
    engine::Vector2 tail;
    switch (slide.dir) {
        case HitLineInputStatus::UP:
            tail = start->downPos();
            break;
        case HitLineInputStatus::DOWN:
            tail = start->upPos();
            break;
        case HitLineInputStatus::LEFT:
            tail = start->rightPos();
            break;
        case HitLineInputStatus::RIGHT:
            tail = start->leftPos();
            break;
    }
    const engine::Vector2 head = paint->GetBrushHeadPosition();
    // The image is one cell wide, as long as the way from tail to head, and centred between them.
    // Sliding up from a cell at (0, 0) with side 100, the tail is (0, -50); with the head at (0,
    // 250) the centre is (0, 100) and the size 100 by 300.
    paint->UpdateLine(slide.lineIndex, Mid(tail, head), {start->GetSideLength(), Distance(tail, head)});
}

void HitLineController::OnBrushEnd() {
    // After a skip finished the level while the brush slid, its end opens nothing and wins nothing.
    if (!board) return;
    board->EndSlide();
    CarryEvents();
}

void HitLineController::SkipCurrentLevel() {
    // A slide under way is not stopped by a skip; it still reports its end to OnBrushEnd.
    if (!board || !board->Skip()) return;
    CarryEvents();
}

void HitLineController::BrushFillAll(const std::vector<hitline::Run>& runs) {
    HitLinePaint* paint = linePaint.Get();
    if (!paint) return;
    int index = 0;
    for (const auto& run : runs) {
        // Runs are numbered from 1, and a skipped run uses up its number too. The numbers share
        // one list with the slide segments, so a segment already drawn under the same number is
        // restyled as this run.
        ++index;
        HitLineBlock* first = GetBlock(run.first);
        HitLineBlock* last = GetBlock(run.last);
        if (!first || !last) continue;
        paint->AddLine(index);
        paint->SetLine(index, nullptr, 270.f);
        // The rotation of 270 lays the image on its side, so its length follows the row: cells at
        // x = 0 and x = 200 with side 100 give a centre at 100 and a length of 300, from -50 to
        // 250.
        paint->UpdateLine(index, Mid(first->LocalPosition(), last->LocalPosition()),
                          {first->GetSideLength(), Distance(first->leftPos(), last->rightPos())});
    }
}

std::vector<engine::Vector2> HitLineController::NewbieGesture(NewBieState state) {
    if (state != NewBieState::Play || !board) return {};
    HitLineBlock* cell = GetBlock(board->brushLocal());
    if (!cell) return {};
    constexpr float kSwipe = 300;  // canvas units, well past the swipe threshold
    // The gesture is given in world position, unlike the brush moves, which use the cell's local
    // position.
    const engine::Vector3 at = cell->gameObject()->transform().position();
    return {{at.x, at.y}, {at.x + kSwipe, at.y}};
}
