/*
 * Joins the escape rules to the screen. Player input calls a method of board, the board queues
 * events, and CarryOut hands each event to the Handle overload that updates blocks, floor, door or
 * tutorial hand. An action that changes the board therefore has to be followed by CarryOut, or the
 * screen falls behind the rules. StartLevel comes first, since it finds the areas that the
 * handlers draw into; dragging is then fed from Update, and disabling the page ends whatever is
 * under way.
 */
#include "modes/block/escape/EscapeManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioType.h"
#include "framework/resources/ResourceUtils.h"
#include "levels/catalogue/FeatureHooks.h"
#include "levels/catalogue/LevelStyleManager.h"

// The rules name sounds by plain numbers; these checks stop the build if the AudioType values move
// away from them.
static_assert(escape::kFillSound == static_cast<int>(AudioType::Fill));
static_assert(escape::kFinishLineSound == static_cast<int>(AudioType::FinishLine));

using D = escape::ENUM_DIRECTION;

namespace {

engine::Ref<EscapeManager>& LiveManager() {
    static engine::Ref<EscapeManager> live;
    return live;
}

engine::RectTransform* RectOf(engine::GameObject* go) {
    return go ? go->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

EscapeManager* EscapeManager::Instance() {
    return LiveManager().Get();
}

bool EscapeManager::Tutorial() {
    // Both conditions must hold: a tutorial level of the first style, and no escape level finished
    // in any style. StartLevel and OnRestart ask again, so a restart after the first success has
    // no tutorial.
    if (!IsTutorialLevel(LevelStyle::Escape_Level_1)) return false;
    int total = 0, finished = 0;
    LevelStyleManager::Instance()->GetGameTypeCount(GameType::EscapeGame, total, finished);
    return finished == 0;
}

bool EscapeManager::FindAreas() {
    // Found children are kept, so later levels skip the search. Only the block area is required;
    // without a floor, LayFloor does nothing.
    if (!m_EscapePlayAreaTrans) m_EscapePlayAreaTrans = gameObject()->FindChild("PlayArea");
    engine::GameObject* area = m_EscapePlayAreaTrans.Get();
    if (area && !m_BlockPlayTrans) m_BlockPlayTrans = area->FindChild("EscapePlayArea");
    if (area && !m_FloorTrans) m_FloorTrans = area->FindChild("Floor");
    if (!m_BlockPlayTrans) {
        engine::Log::Error("Escape board: no \"PlayArea/EscapePlayArea\" under " + gameObject()->name() +
                           "; the level is not shown");
        return false;
    }
    if (m_mapBlockPicDict.empty()) {
        // In each pair the first sprite is for ordinary blocks and the second for the escape
        // block; GetRightSprite picks by that position.
        m_mapBlockPicDict["12"] = {ResourceUtils::GetSprite("Escape/Y_H"),
                                   ResourceUtils::GetSprite("Escape/P_H")};
        m_mapBlockPicDict["3"] = {ResourceUtils::GetSprite("Escape/B_V"),
                                  ResourceUtils::GetSprite("Escape/P_V")};
    }
    return true;
}

engine::SpritePtr EscapeManager::GetRightSprite(bool horizontal, bool escape) {
    // A vertical escape block, for example, takes key "3" and entry 1, which is "Escape/P_V".
    auto it = m_mapBlockPicDict.find(horizontal ? "12" : "3");
    return it == m_mapBlockPicDict.end() ? nullptr : it->second[escape ? 1 : 0];
}

void EscapeManager::StartLevel(const escape::EscapeLevelModel& level) {
    // The first board to start a level takes the slot and keeps it while it lives, so Instance()
    // gives null before any level has started.
    if (!LiveManager()) LiveManager() = this;
    if (!FindAreas()) return;
    if (!board.Start(level, Tutorial()))
        engine::Log::Error("Escape board: level " + std::to_string(level.m_nLevelID) +
                           " is no playable level; the board stays empty");
    CarryOut();
}

void EscapeManager::OnRestart() {
    if (board.Restart(Tutorial())) CarryOut();
}

void EscapeManager::OnUndo() {
    if (board.Undo()) CarryOut();
}

void EscapeManager::OnHint() {
    const auto result = board.Hint([](int lo, int hi) { return engine::Random::Shared().Range(lo, hi); });
    // A hint that finds nothing to do costs no item.
    if (result == escape::EscapeBoard::HintResult::None) return;
    FeatureHooks::TakeOffItem(1);
    CarryOut();
}

void EscapeManager::OnBlockDown(int id) {
    if (board.TouchDown(id) == escape::EscapeBoard::Down::Dragging) {
        const auto touch = FirstTouch();
        // A drag is measured from here, so both points start at the finger; a stale point from the
        // previous drag would make the block jump.
        m_FingerMove_S = m_FingerMove_E = touch ? touch->position : engine::Vector2{};
    }
    CarryOut();
}

void EscapeManager::OnBlockUp(int id) {
    board.TouchUp(id);
    CarryOut();
}

void EscapeManager::Update() {
    if (!board.Dragged()) return;
    const auto touch = FirstTouch();
    if (!touch) {
        // The finger went without a lift reaching the block.
        board.Release();
        CarryOut();
        return;
    }
    if (touch->phase != engine::TouchPhase::Moved) return;
    m_FingerMove_E = touch->position;
    // One screen unit is one board unit: the block follows the finger.
    board.DragBy(m_FingerMove_E.x - m_FingerMove_S.x, m_FingerMove_E.y - m_FingerMove_S.y);
    // Without this the next step would include the distance already dragged.
    m_FingerMove_S = m_FingerMove_E;
    CarryOut();
}

void EscapeManager::OnDisable() {
    BlockBoard::OnDisable();
    // A settlement still to come or an exit under way stop with the page.
    CancelFinish();
    // Stopped before the release below, so that an exit animation does not go on writing positions
    // on a hidden page.
    for (const auto& view : m_listEscapeBlock)
        if (engine::GameObject* go = view->gameObject()) engine::Tween::KillAll(go);
    // Ends a drag the finger can no longer finish, and CarryOut then shows where the board left
    // the block.
    board.Release();
    CarryOut();
}

void EscapeManager::OnDestroy() {
    m_listEscapeBlock.clear();
    // Cleared only by its holder; another board that goes must not take the slot from the live
    // one.
    if (LiveManager().Get() == this) LiveManager() = nullptr;
    BlockBoard::OnDestroy();
}

void EscapeManager::CarryOut() {
    // A handler can itself lead back into CarryOut, as EscapeStarted does when there is no view to
    // animate.
    for (const escape::EscapeEvent& e : board.TakeEvents())
        std::visit([this](const auto& x) { Handle(x); }, e);
}

const EscapeBlock* EscapeManager::BlockView(int id) const {
    for (const auto& view : m_listEscapeBlock)
        if (view->id() == id) return view.get();
    return nullptr;
}

EscapeBlock* EscapeManager::FindView(int id) {
    // The cast is sound because the views are not const objects; it only lets both lookups share
    // one search.
    return const_cast<EscapeBlock*>(std::as_const(*this).BlockView(id));
}

void EscapeManager::DestroyBlocks() {
    // The list owns the views, so clearing it runs their destructors, which remove the objects
    // too.
    m_listEscapeBlock.clear();
}

void EscapeManager::Handle(const escape::LevelBuilt&) {
    // The old views go first: block ids can recur in the new level, and FindView returns the first
    // match.
    DestroyBlocks();
    InitEscapeDoorPos();
    LayFloor();
    engine::GameObject* prefab = ResourceUtils::GetPrefab(BLOCK_TEMPLATE);
    if (!prefab) {
        engine::Log::Error(std::string("Escape board: no block template \"Prefab/") + BLOCK_TEMPLATE +
                           "\"; the blocks are not shown");
        return;
    }
    for (const escape::BlockState& state : board.Blocks()) {
        engine::GameObject* go = engine::GameObject::Instantiate(prefab, BlockArea());
        if (!go) continue;
        go->SetActive(true);
        m_listEscapeBlock.push_back(std::make_unique<EscapeBlock>(*this, state, go));
    }
}

void EscapeManager::Handle(const escape::BlockMoved& e) {
    const escape::BlockState* state = board.Block(e.block);
    EscapeBlock* view = FindView(e.block);
    // The position is read from the board when the event is handled, not from the event. A move
    // for a block without a view is ignored.
    if (state && view) view->Place(state->position);
}

void EscapeManager::Handle(const escape::BlockRemoved& e) {
    std::erase_if(m_listEscapeBlock, [&](const auto& view) { return view->id() == e.block; });
}

void EscapeManager::Handle(const escape::EscapeStarted& e) {
    EscapeBlock* view = FindView(e.block);
    // Tells the board the exit is over and shows what follows. It runs when the animation
    // completes, or at once if there is no view, so the level can finish either way.
    auto out = [this] {
        board.Escaped();
        CarryOut();
    };
    if (view)
        view->MoveToEscape(e, out);
    else
        out();
}

void EscapeManager::Handle(const escape::GuidanceShown& e) {
    engine::GameObject* parent = gameObject()->parent();
    // The hand is created for the first step and reused for later ones, until GuidanceEnded
    // destroys it.
    if (!m_GuidanceObject) {
        engine::GameObject* prefab = ResourceUtils::GetPrefab(GUIDANCE_TEMPLATE);
        if (!prefab || !parent) {
            engine::Log::Error(std::string("Escape board: no tutorial template \"Prefab/") +
                               GUIDANCE_TEMPLATE + "\" or no page to show it on");
            return;
        }
        m_GuidanceObject = engine::GameObject::Instantiate(prefab, parent);
        m_GuidanceObject->SetActive(true);
        if (auto* rt = RectOf(m_GuidanceObject.Get())) rt->SetLocalScale({1, 1, 1});
    }
    // The hand's place is in the board's space; the board may stand off the page's centre.
    engine::Vector2 at{e.hand.x, e.hand.y};
    // The hand is a sibling of the board, so the board's own offset is added: a hand at y 100 on a
    // board at y -60 stands at 40.
    if (auto* own = RectOf(gameObject())) at = at + own->anchoredPosition();
    if (auto* rt = RectOf(m_GuidanceObject.Get())) rt->SetAnchoredPosition(at);
    if (auto* animator = m_GuidanceObject->GetComponent<engine::Animator>()) animator->Play(e.state, 0, 0);
}

void EscapeManager::Handle(const escape::GuidanceEnded&) {
    if (engine::GameObject* hand = m_GuidanceObject.Get()) engine::GameObject::Destroy(hand);
    m_GuidanceObject = nullptr;
}

void EscapeManager::InitEscapeDoorPos() {
    // The last level's door is hidden before the new one is chosen, so doors on two sides do not
    // show together; a board with no door side leaves none.
    if (engine::GameObject* old = m_EscapeDoorTrans.Get()) old->SetActive(false);
    m_EscapeDoorTrans = nullptr;
    engine::GameObject* area = m_EscapePlayAreaTrans.Get();
    const char* name = nullptr;
    switch (board.DoorSide()) {
        case D::EM_DOWN:
            name = "EscapeDoorDown";
            break;
        case D::EM_LEFT:
            name = "EscapeDoorLeft";
            break;
        case D::EM_UP:
            name = "EscapeDoorUp";
            break;
        case D::EM_RIGHT:
            name = "EscapeDoorRight";
            break;
        case D::EM_NONE:
            return;
    }
    engine::GameObject* door = area ? area->FindChild(name) : nullptr;
    auto* rt = RectOf(door);
    if (!rt) {
        engine::Log::Error(std::string("Escape board: no door \"PlayArea/") + name + "\"");
        return;
    }
    // Across the edge the door keeps its place; along it, it stands at the door cell.
    const block::BoardPoint p = board.DoorCentre();
    engine::Vector2 at = rt->anchoredPosition();
    // A door on the left or right takes its y from the door cell and keeps the x of the layout;
    // one at the top or bottom does the opposite.
    const bool sideways = board.DoorSide() == D::EM_LEFT || board.DoorSide() == D::EM_RIGHT;
    (sideways ? at.y : at.x) = sideways ? p.y : p.x;
    rt->SetAnchoredPosition(at);
    rt->SetSizeDelta({static_cast<float>(escape::kDoorThickness), static_cast<float>(board.DoorLength())});
    door->SetActive(true);
    m_EscapeDoorTrans = door;
}

void EscapeManager::LayFloor() {
    engine::GameObject* floor = m_FloorTrans.Get();
    engine::GameObject* tile = floor ? floor->FindChild("Tile") : nullptr;
    if (!tile) return;
    const block::BoardGrid& grid = board.Grid();
    // An unplayable board needs no tiles, so the loop below hides those left from an earlier
    // level.
    const int cells = board.Playable() ? grid.CellCount() : 0;
    // References to destroyed tiles are dropped first; the size then counts live tiles, and the
    // loop below can use each one without a null check.
    std::erase_if(m_floorTiles, [](const engine::Ref<engine::GameObject>& go) { return !go; });
    // The pool grows but does not shrink: going from 36 cells to 25 hides 11 tiles, and a later
    // larger board uses them again.
    while (static_cast<int>(m_floorTiles.size()) < cells)
        m_floorTiles.emplace_back(engine::GameObject::Instantiate(tile, floor));
    const block::BoardPoint pitch = grid.Pitch();
    const block::BoardPoint image = board.ImageSize();
    for (size_t i = 0; i < m_floorTiles.size(); ++i) {
        engine::GameObject* go = m_floorTiles[i].Get();
        const bool used = static_cast<int>(i) < cells;
        go->SetActive(used);
        if (!used) continue;
        if (auto* rt = RectOf(go)) {
            // The tile's place in the pool is its cell index, so tile 0 lies at the bottom left.
            const block::BoardPoint c = grid.Centre(static_cast<int>(i));
            rt->SetAnchoredPosition({c.x, c.y});
            // The floor shows the gap the block images leave between cells.
            rt->SetSizeDelta({std::min(pitch.x, image.x), std::min(pitch.y, image.y)});
        }
    }
}
