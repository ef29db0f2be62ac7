/*
 * Keeps the views in step with the rules board by comparing the state on screen with the state in
 * the rules. InitBlock starts the board, fits the figure, fills the pools and resets the shown
 * state. After that, input, hints, undo and restart each go to the rules first and then to Apply,
 * which redraws if the revision has moved and hands out the queued events. The m_shown members
 * record what the screen has, so a view and its entry must change together.
 */
#include "modes/line/onestroke/OneLineBlockManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/audio/AudioType.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "levels/catalogue/FeatureHooks.h"
#include "modes/line/blocks/Messages.h"
#include "modes/line/onestroke/OneLineBlockInput.h"

using K = MessageDefines;
using Self = OneLineBlockManager;
using engine::GameObject;
using engine::Vector3;
using onestroke::OneLineVec2;

// The rules name sounds by the game's numbers.
static_assert(static_cast<int>(onestroke::OneLineSound::Line1) == static_cast<int>(AudioType::Line1));
static_assert(static_cast<int>(onestroke::OneLineSound::Line8) == static_cast<int>(AudioType::Line8));

namespace {

engine::RectTransform* RectOf(GameObject* go) {
    return go ? go->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void OneLineBlockManager::OnDestroy() {
    if (m_listening) StopListening<K::OnPostSquareInput, InputState, int>(this, &Self::OnPostSquareInput);
    Cloneable::OnDestroy();
}

engine::Color OneLineBlockManager::StrokeColor() const {
    return colorIndex >= 0 && colorIndex < static_cast<int>(colors.size()) ? colors[colorIndex]
                                                                           : engine::Color::White();
}

engine::Color OneLineBlockManager::UndrawnColor() const {
    return colors.empty() ? engine::Color::White() : colors.back();
}

// Adds copies until the pool holds `size` objects and never shrinks it. Every object is then
// hidden, so those left over from a bigger level stay dark until the caller turns on the ones it
// needs. A null original adds nothing, which is why callers also bound their loops by the pool's
// size.
void OneLineBlockManager::Grow(std::vector<engine::Ref<GameObject>>& pool, GameObject* original,
                               GameObject* parent, size_t size) {
    while (pool.size() < size && original) pool.emplace_back(GameObject::Instantiate(original, parent));
    for (auto& go : pool)
        if (go) go->SetActive(false);
}

void OneLineBlockManager::InitBlock(const onestroke::OneLineLevelModel& model, int /*best*/) {
    // With fewer than two colours the index is 0, and an empty list then falls through to white in
    // StrokeColor.
    colorIndex =
        colors.size() > 1 ? engine::Random::Shared().Range(0, static_cast<int>(colors.size()) - 1) : 0;
    if (auto* relay = GetComponent<OneLineBlockInput>()) relay->SetColor(StrokeColor());

    if (!onestroke::OneLineBoard::IsPlayable(model))
        engine::Log::Error("One-stroke board: level " + std::to_string(model.level) +
                           " does not hold a stroke that can be drawn; the board stays empty");
    board.Start(model, IsTutorialLevel(LevelStyle::Oneline_Level_1));
    // Must follow Start, whose positions it measures, and come before the first At, which uses the
    // scale and offset set here.
    FitToBoard();
    const auto& points = board.Positions();
    const auto& lines = board.LineInfo();

    Grow(linePool, line ? line->gameObject() : nullptr, linePanel.Get(), lines.size());
    Grow(blockPool, block ? block->gameObject() : nullptr, blockPanel.Get(), points.size());
    if (auto* preview = clickLine.Get()) preview->Clear();

    block_list.clear();
    for (size_t i = 0; i < points.size() && i < blockPool.size(); ++i) {
        GameObject* go = blockPool[i].Get();
        auto* view = go ? go->GetComponent<OneLineBlock>() : nullptr;
        if (!view) continue;
        go->SetName(std::to_string(i));
        view->ClearBlock();
        const Vector3 at = At(points[i]);
        view->Init(StrokeColor(), static_cast<int>(i), {at.x, at.y}, {1, 1, 1});
        go->SetActive(true);
        block_list.emplace_back(view);
    }

    size_t arrows = 0;
    for (size_t j = 0; j < lines.size(); ++j)
        arrows += board.TypeOf(static_cast<int>(j)) == onestroke::kOneWayLine;
    Grow(arrowPool, arrow.Get(), arrowPanel.Get(), arrows);

    line_list.clear();
    size_t nextArrow = 0;
    for (size_t j = 0; j < lines.size() && j < linePool.size(); ++j) {
        const int t = static_cast<int>(j);
        const auto [a, b] = lines[j];
        OneLine_line* view = nullptr;
        // A later pass of a double line shares the view of the first: if ViewOf(3) is 1, entry 3
        // takes line_list[1]. ViewOf must therefore point to an earlier traversal. A null view is
        // pushed too, so that positions in line_list keep matching the traversals.
        if (board.ViewOf(t) != t) {
            view = line_list[board.ViewOf(t)].Get();
        } else if (GameObject* go = linePool[j].Get(); go && (view = go->GetComponent<OneLine_line>())) {
            go->SetName(std::to_string(a) + ":" + std::to_string(b));
            view->InitLine(UndrawnColor(), t, board.TypeOf(t), At(points[a]), At(points[b]));
        }
        line_list.emplace_back(view);
        if (!view) continue;
        view->gameObject()->SetActive(true);
        if (board.ViewOf(t) == t && view->type == onestroke::kOneWayLine && nextArrow < arrowPool.size()) {
            // The arrow sits on the line's marker, turned with the line's image.
            GameObject* go = arrowPool[nextArrow++].Get();
            GameObject* image = view->line ? view->line->gameObject() : nullptr;
            if (go && image && view->arrows) {
                // The line's image, not the line object, carries the placement and the turn, so
                // the marker's position goes through the image's transform. It goes to world space
                // because the arrow hangs under another panel.
                const Vector3 world =
                    image->transform().TransformPoint(view->arrows->transform().localPosition());
                if (auto* rt = RectOf(go)) {
                    rt->SetPosition(world);
                    rt->SetLocalEulerZ(image->transform().localEulerZ());
                }
                go->SetActive(true);
            }
        }
    }
    // One-way lines over the others.
    for (size_t j = 0; j < line_list.size(); ++j)
        if (auto* view = line_list[j].Get(); view &&
                                             board.ViewOf(static_cast<int>(j)) == static_cast<int>(j) &&
                                             view->type == onestroke::kOneWayLine)
            view->transform().SetAsLastSibling();

    // The key is emptied before the handler is added, so that starting another level does not
    // leave it registered twice.
    Messenger<InputState, int>::RemoveAllListener(K::OnPostSquareInput);
    Messenger<InputState, int>::AddListener<K::OnPostSquareInput>(this, &Self::OnPostSquareInput);
    m_listening = true;

    // These values match the views as just built: nothing drawn, no effect, all unvisited. As
    // m_drawnRevision already equals the board's revision, the Apply below skips Redraw and just
    // delivers events waiting from the start.
    m_shownCounts.assign(lines.size(), 0);
    m_shownEffects.assign(points.size(), 0);
    m_shownVisited.assign(points.size(), false);
    m_shownPreview = -1;
    m_drawnRevision = board.Revision();
    Apply();
}

std::optional<OneLineVec2> OneLineBlockManager::Finger() const {
    if (engine::Input::touchCount() == 0) return std::nullopt;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            RectOf(gameObject()), engine::Input::GetTouch(0).position, local))
        return std::nullopt;
    // The reverse of At; FitToBoard keeps the scale above zero. With scale 1.5 and offset (30, 0),
    // a local x of 180 gives (180 - 30) / 1.5 = 100.
    return OneLineVec2{(local.x - m_fitOffset.x) / m_fitScale, (local.y - m_fitOffset.y) / m_fitScale};
}

void OneLineBlockManager::FitToBoard() {
    // Points stay a little more than their own size away from the edges; a figure grows at most
    // so far that a sparse drawing does not look stretched.
    constexpr float kMargin = 140, kMostGrowth = 1.8f;
    m_fitScale = 1;
    m_fitOffset = {};
    const auto& points = board.Positions();
    auto* rect = RectOf(gameObject());
    if (!fitFigure || points.empty() || !rect) return;
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const OneLineVec2& p : points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const engine::Vector2 room = rect->size() - engine::Vector2{2 * kMargin, 2 * kMargin};
    // The negated test also turns away a NaN size. Each early return leaves scale 1 and offset 0,
    // so points stay where the level puts them.
    if (!(room.x > 0 && room.y > 0) || !std::isfinite(x1 - x0) || !std::isfinite(y1 - y0)) return;
    // The tighter axis decides. In an 800 x 1000 board the room is 520 x 720; a figure from (0, 0)
    // to (400, 400) allows 1.3 across and 1.8 up, so k is 1.3. The offset is then -260 on both
    // axes, and x runs from -260 to 260, centred on zero.
    float k = kMostGrowth;
    // An axis on which all points line up sets no limit, which also avoids dividing by zero.
    if (x1 > x0) k = std::min(k, room.x / (x1 - x0));
    if (y1 > y0) k = std::min(k, room.y / (y1 - y0));
    if (!(k > 0)) return;
    m_fitScale = k;
    m_fitOffset = {-(x0 + x1) / 2 * k, -(y0 + y1) / 2 * k};
}

Vector3 OneLineBlockManager::At(OneLineVec2 p) const {
    return {p.x * m_fitScale + m_fitOffset.x, p.y * m_fitScale + m_fitOffset.y, 0};
}

void OneLineBlockManager::OnPostSquareInput(InputState input, int blockID) {
    board.OnPostSquareInput(input, blockID, input == InputState::OnInputEnter ? Finger() : std::nullopt);
    Apply();
}

void OneLineBlockManager::GiveTip() {
    board.GiveTip();
    Apply();
}

void OneLineBlockManager::ResetBlocks() {
    board.ResetBlocks();
    Apply();
}

void OneLineBlockManager::RestoreBlcoks() {
    board.RestoreBlcoks();
    Apply();
}

void OneLineBlockManager::Redraw() {
    m_drawnRevision = board.Revision();
    const auto& points = board.Positions();
    // Lines: a view whose count of passes changed is drawn again from its undrawn look; drawn
    // lines go over the others, a line taken back entirely under them.
    const std::vector<int> counts = board.DrawnCounts();
    std::vector<int> raised;
    bool cleared = false;
    for (size_t v = 0; v < counts.size() && v < line_list.size(); ++v) {
        if (counts[v] == m_shownCounts[v]) continue;
        OneLine_line* view = line_list[v].Get();
        if (!view) continue;
        // Starting from the undrawn look makes the result depend on the count alone, not on what
        // was shown before. SetLine then runs once per pass, at most twice; on a double line the
        // second call in the same colour brings up the twice-drawn look.
        view->Reset(UndrawnColor(), true);
        for (int pass = 0; pass < std::min(counts[v], 2); ++pass) view->SetLine(StrokeColor());
        if (counts[v] > m_shownCounts[v]) raised.push_back(static_cast<int>(v));
        if (counts[v] == 0) {
            view->transform().SetAsFirstSibling();
            cleared = true;
        }
        m_shownCounts[v] = counts[v];
    }
    // In drawing order, the latest on top.
    for (int k : board.PathLine())
        for (int v : raised)
            if (board.ViewOf(k) == v)
                if (OneLine_line* view = line_list[v].Get()) view->transform().SetAsLastSibling();
    // With nothing left drawn, one-way lines go on top again, because the moves to the back above
    // have disturbed the order InitBlock set up.
    if (cleared && board.PathLine().empty())
        for (size_t v = 0; v < line_list.size(); ++v)
            if (OneLine_line* view = line_list[v].Get(); view && view->type == onestroke::kOneWayLine)
                view->transform().SetAsLastSibling();

    // Points: visited while a drawn segment touches them; the stroke's point has the current
    // effect once something is drawn, every point the finish effect after the last segment.
    const std::vector<bool> visited = board.VisitedPoints();
    const bool drawn = !board.PathLine().empty();
    for (size_t p = 0; p < visited.size() && p < block_list.size(); ++p) {
        OneLineBlock* view = block_list[p].Get();
        if (!view) continue;
        // Looks come before effects: ReSet turns the effect off, so its entry must read 0 before
        // the comparison below, or a point that still needs its effect would be taken as already
        // showing it.
        if (visited[p] != m_shownVisited[p]) {
            if (visited[p])
                view->Set();
            else
                view->ReSet();
            m_shownVisited[p] = visited[p];
            if (!visited[p]) m_shownEffects[p] = 0;  // ReSet hides the effect
        }
        // After a first segment from point 0 to point 1, with 1 now current, point 1 has effect 1
        // and point 0 has none; once the board is solved, both have 2.
        const int effect = !drawn                                          ? 0
                           : board.Solved()                                ? 2
                           : board.CurrClickPoint() == static_cast<int>(p) ? 1
                                                                           : 0;
        if (effect == m_shownEffects[p]) continue;
        if (effect == 2)
            view->PlayEff2();
        else if (effect == 1)
            view->PlayEff1();
        else
            view->StopEff1();
        m_shownEffects[p] = effect;
    }

    // An index outside the points, such as -1, takes the band away. Otherwise the band is anchored
    // at that point, and its own Update stretches it to the finger.
    if (OneLine_line* preview = clickLine.Get(); preview && board.PreviewPoint() != m_shownPreview) {
        const int at = board.PreviewPoint();
        if (at < 0 || at >= static_cast<int>(points.size()))
            preview->ClickUp();
        else
            preview->ClickDown(At(points[at]));
        m_shownPreview = at;
    }
}

// Handlers run after the redraw, so a hint number lands on a point that already has its new look.
// Events are delivered even when the revision has not moved.
void OneLineBlockManager::Apply() {
    if (board.Revision() != m_drawnRevision) Redraw();
    for (const onestroke::OneLineBoardEvent& event : board.TakeEvents())
        std::visit([this](const auto& e) { Handle(e); }, event);
}

void OneLineBlockManager::Handle(const onestroke::ShowNumber& e) {
    if (e.point >= 0 && e.point < static_cast<int>(block_list.size()))
        if (OneLineBlock* view = block_list[e.point].Get()) view->showText(e.number);
}

void OneLineBlockManager::Handle(const onestroke::TakeOffItem&) {
    FeatureHooks::TakeOffItem(1);
}

// TIP_1 gives k = 0 and the solution's points 0 and 1. A path of n points has n - 1 segments, so k
// = n - 1 and above give an empty list. A missing view gives an empty list too, never a lone
// point. The positions returned are world positions.
std::vector<engine::Vector2> OneLineBlockManager::NewbieGesture(NewBieState state) {
    const int k = static_cast<int>(state) - static_cast<int>(NewBieState::TIP_1);
    const std::vector<int>& path = board.BestPath();
    if (k < 0 || static_cast<size_t>(k) + 1 >= path.size()) return {};
    std::vector<engine::Vector2> points;
    for (int point : {path[static_cast<size_t>(k)], path[static_cast<size_t>(k) + 1]}) {
        if (point < 0 || point >= static_cast<int>(block_list.size())) return {};
        OneLineBlock* view = block_list[static_cast<size_t>(point)].Get();
        if (!view) return {};
        const engine::Vector3 at = view->gameObject()->transform().position();
        points.push_back({at.x, at.y});
    }
    return points;
}
