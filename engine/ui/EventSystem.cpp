/*
 * Turns touches and the mouse wheel into handler calls on game objects. Process runs one pass: it
 * updates the selected object, sends scrolling, then takes each touch through a raycast, press or
 * release, hover and drag. Each finger has an entry in m_pointers from its beginning to its end,
 * and that entry carries the press, drag and hover state between passes. Handlers may disable this
 * component in the middle of a pass, so the code works on copies and checks the ended flag that
 * ReleaseAllPointers sets.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputState.h"
#include "engine/ui/UISystem.h"

namespace engine {

using namespace ExecuteEvents;

// A press on the object pressed last counts as its next click (clickCount) when it comes
// within this many seconds of unscaled time.
constexpr float kDoubleClickWindow = 0.3f;

EventSystem* EventSystem::current() {
    UISystem* ui = UISystem::Find();
    return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::OnEnable() {
    UISystem::Get().RegisterEventSystem(this);
}

void EventSystem::OnDisable() {
    // Pointers are released before the selection is cleared and before unregistering, so handlers
    // get their closing events while this system is still registered.
    ReleaseAllPointers();
    if (m_selected) {
        BaseEventData data;
        GameObject* old = m_selected.Get();
        // Cleared before the call, so an OnDeselect handler that asks for the selection already
        // finds none.
        m_selected.Reset();
        Execute(old, data, &IDeselectHandler::OnDeselect, "OnDeselect");
    }
    if (UISystem* ui = UISystem::Find()) ui->UnregisterEventSystem(this);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    BaseEventData data;
    SetSelectedGameObject(go, data);
}

void EventSystem::SetSelectedGameObject(GameObject* go, BaseEventData& data) {
    // Handlers run inside this method, and one that selects something else would re-enter it
    // halfway through the change. The flag refuses such nested calls.
    if (m_selecting) {
        Log::Warning("Attempting to select an object while already selecting one.");
        return;
    }
    if (go == m_selected.Get()) return;
    m_selecting = true;
    GameObject* old = m_selected.Get();
    // The old object is still the selected one while OnDeselect runs; the new one is stored before
    // OnSelect runs.
    Execute(old, data, &IDeselectHandler::OnDeselect, "OnDeselect");
    m_selected = go;
    Execute(go, data, &ISelectHandler::OnSelect, "OnSelect");
    m_selecting = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // A negative id asks about any pointer, otherwise only the pointer with that id counts.
    for (auto& [id, p] : m_pointers)
        if ((pointerId < 0 || id == pointerId) && p->data.pointerEnter) return true;
    return false;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second->data;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    UISystem::Get().RaycastAll(data.position, results);
}

void EventSystem::Process() {
    if (GameObject* sel = m_selected.Get()) {
        BaseEventData data;
        Execute(sel, data, &IUpdateSelectedHandler::OnUpdateSelected, "OnUpdateSelected");
    }
    InputState& input = UISystem::Get().input();
    if (!(input.scrollDelta == Vector2{})) {
        // The wheel goes to what is under the mouse.
        PointerEventData e;
        // The wheel uses a temporary event that is not kept in m_pointers, so scrolling leaves
        // hover and press state untouched.
        e.pointerId = -1;
        e.position = input.mousePosition;
        e.scrollDelta = input.scrollDelta;
        UISystem::Get().RaycastFirst(e.position, e.pointerCurrentRaycast);
        ExecuteHierarchy(e.pointerCurrentRaycast.gameObject.Get(), e, &IScrollHandler::OnScroll, "OnScroll");
    }
    // A copy, so the loop is unaffected if a handler changes the input state.
    auto touches = input.touches;
    for (const Touch& t : touches) {
        if (!isActiveAndEnabled()) return;  // a handler switched input off
        ProcessTouch(t);
    }
    // Pointers whose touch vanished without an end (input reset).
    for (auto it = m_pointers.begin(); it != m_pointers.end();) {
        bool present = false;
        for (auto& t : touches) present = present || t.fingerId == it->first;
        if (present) {
            ++it;
            continue;
        }
        auto p = it->second;
        // The entry leaves the table before its handlers run. The call then takes the release path
        // only, which sends the closing events and clears the hover state.
        it = m_pointers.erase(it);
        ProcessPress(p->data, false, true);
    }
}

void EventSystem::ProcessTouch(const Touch& t) {
    bool pressed = t.phase == TouchPhase::Began;
    bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    auto it = m_pointers.find(t.fingerId);
    if (it == m_pointers.end()) {
        // A touch that began while input was off is not ours.
        if (!pressed) return;
        auto p = std::make_shared<Pointer>();
        p->data.pointerId = t.fingerId;
        it = m_pointers.emplace(t.fingerId, std::move(p)).first;
    }
    // Held by value: a handler may switch input off and drop the table.
    std::shared_ptr<Pointer> ptr = it->second;
    // The same event object serves the finger for its whole life, so the used mark of the last
    // pass has to be cleared.
    PointerEventData& e = ptr->data;
    e.Reset();
    e.position = t.position;
    e.delta = pressed ? Vector2{} : t.deltaPosition;
    e.button = PointerEventData::InputButton::Left;
    UISystem::Get().RaycastFirst(t.position, e.pointerCurrentRaycast);

    ProcessPress(e, pressed, released);
    // Set when a handler disabled this system during the press. The closing events have gone out
    // by then, so going on would send enter or drag events to a released pointer.
    if (ptr->ended) return;
    if (!released) {
        ProcessMove(e);
        if (ptr->ended) return;
        ProcessDrag(e);
    } else {
        // Erased by key, since the iterator found earlier may no longer be valid after handlers
        // have run.
        m_pointers.erase(t.fingerId);
    }
}

// Only ever clears the selection; picking a new one is left to the handlers. Pressing a child of
// the selected object keeps it, as long as the nearest select handler above the child is that
// object.
void EventSystem::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data) {
    GameObject* selectHandler = GetEventHandler<ISelectHandler>(currentOverGo);
    if (selectHandler != m_selected.Get()) SetSelectedGameObject(nullptr, data);
}

void EventSystem::ProcessPress(PointerEventData& e, bool pressed, bool released) {
    GameObject* over = e.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        e.eligibleForClick = true;
        e.delta = {};
        e.dragging = false;
        e.useDragThreshold = true;
        e.pressPosition = e.position;
        e.pointerPressRaycast = e.pointerCurrentRaycast;
        // Comes before OnPointerDown, so a selection made by a down handler is not cleared by the
        // same press.
        DeselectIfSelectionChanged(over, e);
        // A finger has no hover before it lands, so enter events are sent here to arrive ahead of
        // OnPointerDown.
        if (e.pointerEnter.Get() != over) HandlePointerExitAndEnter(e, over);
        GameObject* newPressed =
            ExecuteHierarchy(over, e, &IPointerDownHandler::OnPointerDown, "OnPointerDown");
        // An object that handles clicks but not presses still has to be remembered, or the release
        // would have nothing to compare with.
        if (!newPressed) newPressed = GetEventHandler<IPointerClickHandler>(over);
        float now = static_cast<float>(Time::unscaledTime());
        if (newPressed && newPressed == e.lastPress.Get() && now - e.clickTime < kDoubleClickWindow)
            ++e.clickCount;
        else
            e.clickCount = 1;
        e.clickTime = now;
        e.pointerPress = newPressed;
        e.rawPointerPress = over;
        // The drag target is looked up separately from the press target, so a button inside a
        // draggable panel can take the press while the panel takes the drag.
        e.pointerDrag = GetEventHandler<IDragHandler>(over);
        if (GameObject* d = e.pointerDrag.Get())
            Execute(d, e, &IInitializePotentialDragHandler::OnInitializePotentialDrag,
                    "OnInitializePotentialDrag");
    }
    if (released) {
        GameObject* press = e.pointerPress.Get();
        Execute(press, e, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
        GameObject* upHandler =
            GetEventHandler<IPointerClickHandler>(e.pointerCurrentRaycast.gameObject.Get());
        // Both ends are compared by click handler, not by the object hit: pressing a button's
        // label and releasing on its background still clicks. A drop is sent only when no click
        // is.
        if (press && press == upHandler && e.eligibleForClick)
            Execute(press, e, &IPointerClickHandler::OnPointerClick, "OnPointerClick");
        else if (e.pointerDrag && e.dragging)
            ExecuteHierarchy(e.pointerCurrentRaycast.gameObject.Get(), e, &IDropHandler::OnDrop, "OnDrop");
        e.eligibleForClick = false;
        e.lastPress = e.pointerPress;
        e.pointerPress.Reset();
        e.rawPointerPress.Reset();
        // The dragging flag stays set until OnEndDrag has run, and OnDrop, if sent, comes before
        // it.
        if (GameObject* d = e.pointerDrag.Get(); d && e.dragging)
            Execute(d, e, &IEndDragHandler::OnEndDrag, "OnEndDrag");
        e.dragging = false;
        e.pointerDrag.Reset();
        // A lifted finger leaves everything it was over.
        HandlePointerExitAndEnter(e, nullptr);
    }
}

void EventSystem::ProcessMove(PointerEventData& e) {
    HandlePointerExitAndEnter(e, e.pointerCurrentRaycast.gameObject.Get());
}

void EventSystem::ProcessDrag(PointerEventData& e) {
    if (!e.IsPointerMoving() || !e.pointerDrag) return;
    if (!e.dragging) {
        float threshold = static_cast<float>(m_dragThreshold);
        // Compares squared lengths measured from where the press began, not from the last pass.
        // With a threshold of 10, a move of (6, 8) gives 100 and starts the drag.
        if (!e.useDragThreshold || (e.pressPosition - e.position).SqrMagnitude() >= threshold * threshold) {
            Execute(e.pointerDrag.Get(), e, &IBeginDragHandler::OnBeginDrag, "OnBeginDrag");
            e.dragging = true;
        }
    }
    // Tested again because OnBeginDrag may have destroyed the drag target or switched input off.
    if (e.dragging && e.pointerDrag) {
        // Once another object takes over the drag, the pressed one gets its OnPointerUp now and
        // loses the click. If both are the same object, the press stays and the release can still
        // click.
        if (e.pointerPress.Get() != e.pointerDrag.Get()) {
            Execute(e.pointerPress.Get(), e, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
            e.eligibleForClick = false;
            e.pointerPress.Reset();
            e.rawPointerPress.Reset();
        }
        Execute(e.pointerDrag.Get(), e, &IDragHandler::OnDrag, "OnDrag");
    }
}

// Returns the nearest object that is an ancestor of both, counting the objects themselves, or null
// if they share none.
static GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parent())
        for (GameObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& e, GameObject* newEnter) {
    // With nowhere to go, or with the old object gone, there is no path to compare, so everything
    // still marked as hovered gets its exit.
    if (!newEnter || !e.pointerEnter) {
        auto hovered = e.hovered;
        for (auto& h : hovered) Execute(h.Get(), e, &IPointerExitHandler::OnPointerExit, "OnPointerExit");
        e.hovered.clear();
        if (!newEnter) {
            e.pointerEnter.Reset();
            return;
        }
    }
    if (e.pointerEnter.Get() == newEnter) return;
    GameObject* common = FindCommonRoot(e.pointerEnter.Get(), newEnter);
    if (GameObject* old = e.pointerEnter.Get()) {
        std::vector<Ref<GameObject>> leaving;
        // Ancestors shared by both objects get neither exit nor enter. Moving from A to B under
        // the same panel exits A and enters B, while the panel stays hovered. References are
        // collected first because a handler may destroy or reparent objects on the way.
        for (GameObject* t = old; t && t != common; t = t->parent()) leaving.emplace_back(t);
        for (auto& l : leaving) {
            GameObject* g = l.Get();
            if (!g) continue;
            Execute(g, e, &IPointerExitHandler::OnPointerExit, "OnPointerExit");
            // Also drops references to objects that have since been destroyed.
            std::erase_if(e.hovered, [&](const Ref<GameObject>& h) { return h.Get() == g || !h; });
        }
    }
    e.pointerEnter = newEnter;
    std::vector<Ref<GameObject>> entering;
    for (GameObject* t = newEnter; t && t != common; t = t->parent()) entering.emplace_back(t);
    for (auto& en : entering) {
        GameObject* g = en.Get();
        if (!g) continue;
        Execute(g, e, &IPointerEnterHandler::OnPointerEnter, "OnPointerEnter");
        e.hovered.emplace_back(g);
    }
}

void EventSystem::ReleaseAllPointers() {
    // The table is emptied before any handler runs, so handlers find no active pointers and a
    // nested call has nothing left to release.
    auto pointers = std::move(m_pointers);
    m_pointers.clear();
    for (auto& [id, p] : pointers) {
        if (p->ended) continue;
        // ProcessTouch may be further up the call stack holding this same pointer; the flag tells
        // it to stop.
        p->ended = true;
        PointerEventData& e = p->data;
        // The press ends with OnPointerUp but no click, since input was cut off rather than the
        // finger lifted.
        if (GameObject* press = e.pointerPress.Get())
            Execute(press, e, &IPointerUpHandler::OnPointerUp, "OnPointerUp");
        if (GameObject* d = e.pointerDrag.Get(); d && e.dragging)
            Execute(d, e, &IEndDragHandler::OnEndDrag, "OnEndDrag");
        HandlePointerExitAndEnter(e, nullptr);
    }
}

}  // namespace engine
