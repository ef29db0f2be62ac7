/*
 * Gives one block of the escape rules a visible object and passes its touches on by block id. The
 * constructor dresses a template copy from the block's record; after that EscapeManager moves it
 * with Place, or with MoveToEscape for the exit. The position is not tracked here, so what is on
 * screen follows the board. DestroySelf ends the touches, the animations and the object together.
 */
#include "modes/block/escape/EscapeBlock.h"

#include "engine/ui/RectTransform.h"
#include "modes/block/escape/EscapeManager.h"
#include "modes/block/views/EventTriggerListener.h"

using D = escape::ENUM_DIRECTION;

EscapeBlock::EscapeBlock(EscapeManager& board, const escape::BlockState& state, engine::GameObject* object)
    : m_board(&board), m_id(state.id), m_Transform(object) {
    // Without an object the block keeps only its id; Place and MoveToEscape cope with that, while
    // InitSelf and RegisterUIEvent need the object.
    if (!object) return;
    object->SetName("Block" + std::to_string(state.id));
    object->SetParent(board.BlockArea(), false);
    if (auto* rt = object->GetComponent<engine::RectTransform>()) rt->SetLocalScale({1, 1, 1});
    // Fetched before InitSelf, which sets the sprite through it.
    m_mainSprite = object->GetComponent<engine::Image>();
    InitSelf(state);
    RegisterUIEvent();
}

void EscapeBlock::InitSelf(const escape::BlockState& state) {
    engine::GameObject* go = m_Transform.Get();
    // The markers: the escape block points at the door, the others show how they slide.
    auto show = [go](const char* child) {
        // Markers are only switched on here, so those that do not apply must be inactive in the
        // template.
        if (engine::GameObject* marker = go->FindChild(child)) marker->SetActive(true);
    };
    if (state.escape) {
        switch (m_board->rules().DoorSide()) {
            case D::EM_UP:
                show("ExitUp");
                break;
            case D::EM_DOWN:
                show("ExitDown");
                break;
            case D::EM_LEFT:
                show("ExitLeft");
                break;
            case D::EM_RIGHT:
                show("ExitRight");
                break;
            case D::EM_NONE:
                break;
        }
    } else if (state.IsHorizontal()) {
        show("ArrowLeft");
        show("ArrowRight");
    } else {
        show("ArrowUp");
        show("ArrowDown");
    }
    const block::BoardPoint size = m_board->rules().BlockSize(state.id);
    if (auto* rt = go->GetComponent<engine::RectTransform>()) rt->SetSizeDelta({size.x, size.y});
    Place(state.position);
    if (auto* image = m_mainSprite.Get())
        image->SetSprite(m_board->GetRightSprite(state.IsHorizontal(), state.escape));
}

void EscapeBlock::RegisterUIEvent() {
    auto* relay = EventTriggerListener::Get(m_Transform.Get());
    // The handlers hold a bare this. They stay valid because the block cannot be copied and
    // DestroySelf clears the relay.
    relay->onDown = [this] { onDown(); };
    relay->onUp = [this] { onUp(); };
}

void EscapeBlock::onDown() {
    m_board->OnBlockDown(m_id);
}

void EscapeBlock::onUp() {
    m_board->OnBlockUp(m_id);
}

void EscapeBlock::Place(block::BoardPoint position) {
    if (engine::GameObject* go = m_Transform.Get())
        if (auto* rt = go->GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition({position.x, position.y});
}

void EscapeBlock::MoveToEscape(const escape::EscapeStarted& exit, std::function<void()> done) {
    engine::GameObject* go = m_Transform.Get();
    auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) {
        // With nothing to animate, done runs at once; the board waits for this call before it
        // treats the block as out.
        if (done) done();
        return;
    }
    engine::Ref<engine::RectTransform> ref(rt);
    const bool alongX = exit.alongX;
    // Only the coordinate along the exit is animated: a block at (120, 40) leaving along x towards
    // 900 ends at (900, 40). Having the object as its target lets Tween::KillAll stop the exit
    // when the page is disabled or the block goes.
    engine::Tween::To<float>(
        [ref, alongX] {
            return ref ? (alongX ? ref->anchoredPosition().x : ref->anchoredPosition().y) : 0.f;
        },
        [ref, alongX](float v) {
            // The object may be gone while the tween still steps, so the reference is tested at
            // each use.
            if (!ref) return;
            engine::Vector2 p = ref->anchoredPosition();
            (alongX ? p.x : p.y) = v;
            ref->SetAnchoredPosition(p);
        },
        exit.to, exit.seconds)
        .SetEase(engine::Ease::Linear)
        .SetSnapping(exit.snapping)
        .SetTarget(go)
        .OnComplete(std::move(done));
}

void EscapeBlock::DestroySelf() {
    engine::GameObject* go = m_Transform.Get();
    // A second call ends here, which matters because the destructor calls this as well.
    if (!go) return;
    // Touches the object still takes this frame must not reach a block that is gone.
    if (auto* relay = go->GetComponent<EventTriggerListener>()) relay->Clear();
    engine::Tween::KillAll(go);
    // An object already being destroyed, for instance along with its page, is not destroyed again.
    if (!go->IsDestroying()) engine::GameObject::Destroy(go);
    m_Transform = nullptr;
}
