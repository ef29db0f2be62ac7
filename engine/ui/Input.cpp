/*
 * Collects input events in a queue and turns them into a steady state for each frame.
 * InputBackend's methods append actions, BeginFrame applies them to the touches, key sets and
 * mouse values, and the Input queries read the result. An action therefore shows up only after the
 * next BeginFrame. Quick changes to the same pointer or key are spread over several frames, so a
 * press and a release that arrive together can both be seen.
 */
#include "engine/ui/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/InputState.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Gives null when no engine is current; the queries then return empty values and queued actions
// are dropped.
InputState* State() {
    return Engine::Current() ? &UISystem::Get().input() : nullptr;
}

// Moves are not counted here because several of them can be merged into one frame without losing a
// phase.
bool IsPhaseChange(InputState::Action::Kind k) {
    using K = InputState::Action::Kind;
    return k == K::Down || k == K::Up || k == K::Cancel;
}
}  // namespace

// The result points into the touches vector, so it must not be kept after touches are added or
// removed.
const Touch* InputState::Find(int fingerId) const {
    for (auto& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Drops waiting actions too, so nothing queued before the call is applied later. The mouse
// position is kept.
void InputState::Reset() {
    queue.clear();
    touches.clear();
    held.clear();
    down.clear();
    up.clear();
    inputString.clear();
    scrollDelta = {};
    mouseDown = mousePressed = mouseReleased = false;
}

void InputState::BeginFrame(float dt) {
    using K = Action::Kind;
    // Ended touches were visible for one frame; now they go.
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Touches that carry on start out as stationary with no movement; the actions below then add
    // this frame's changes.
    for (auto& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.deltaTime = dt;
    }
    // These describe a single frame and are emptied each time, while held lasts until the key is
    // released.
    down.clear();
    up.clear();
    inputString.clear();
    scrollDelta = {};

    std::set<int> changedPointers, deferredPointers;
    std::set<KeyCode> changedKeys, deferredKeys;
    std::deque<Action> later;
    for (auto& a : queue) {
        bool pointerAction = a.kind == K::Down || a.kind == K::Move || a.kind == K::Up || a.kind == K::Cancel;
        bool keyAction = a.kind == K::KeyDown || a.kind == K::KeyUp;
        if (pointerAction) {
            // Allows one phase change per pointer in a frame. Once one action is put off, later
            // ones for that pointer follow it, to keep their order. For Down, Move, Up, Down, the
            // first frame takes Down and Move, the second Up, and the third the last Down.
            if (deferredPointers.count(a.pointerId) ||
                (IsPhaseChange(a.kind) && changedPointers.count(a.pointerId))) {
                deferredPointers.insert(a.pointerId);
                later.push_back(a);
                continue;
            }
        }
        if (keyAction) {
            // A key gets one action per frame, whichever kind it is, so a tap within one frame
            // shows down now and up in the next.
            if (deferredKeys.count(a.key) || changedKeys.count(a.key)) {
                deferredKeys.insert(a.key);
                later.push_back(a);
                continue;
            }
            changedKeys.insert(a.key);
        }
        // Looked up afresh for each action, since adding a touch can move the vector's storage.
        Touch* t = nullptr;
        for (auto& x : touches)
            if (x.fingerId == a.pointerId) t = &x;
        switch (a.kind) {
            case K::Down:
                if (t) {
                    Log::Warning("Input: pointer " + std::to_string(a.pointerId) +
                                 " pressed while already down; ignored.");
                    break;
                }
                changedPointers.insert(a.pointerId);
                touches.push_back(Touch{a.pointerId, a.position, a.position, {}, dt, 1, TouchPhase::Began});
                break;
            case K::Move:
                if (!t) break;  // a move without a press is only a mouse move
                // Adds to the delta so that several moves count together: going from 10 to 15 and
                // then to 30 gives 5 + 15 = 20.
                t->deltaPosition += a.position - t->position;
                t->position = a.position;
                // A touch that began this frame stays Began even if it moved, so the start is not
                // hidden.
                if (t->phase == TouchPhase::Stationary && t->deltaPosition.SqrMagnitude() > 0)
                    t->phase = TouchPhase::Moved;
                break;
            case K::Up:
            case K::Cancel:
                if (!t) break;
                changedPointers.insert(a.pointerId);
                // A cancel is queued with no real position, so the touch keeps the last one it
                // had.
                if (a.kind == K::Up) {
                    t->deltaPosition += a.position - t->position;
                    t->position = a.position;
                }
                t->phase = a.kind == K::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                break;
            case K::MouseMove:
                mousePosition = a.position;
                break;
            case K::Scroll:
                scrollDelta += a.position;
                break;
            case K::KeyDown:
                // The insertion succeeds only if the key was not held, so a repeated key down does
                // not count as a new press.
                if (held.insert(a.key).second) down.insert(a.key);
                // Added on repeats as well, so holding the key keeps producing the character for
                // text fields.
                if (a.key == KeyCode::Backspace) inputString += '\b';
                if (a.key == KeyCode::Return) inputString += '\n';
                break;
            case K::KeyUp:
                // A release for a key that was not held is not reported.
                if (held.erase(a.key)) up.insert(a.key);
                break;
            case K::Text:
                inputString += a.text;
                break;
        }
    }
    // The actions put off become the start of the next frame's queue, ahead of anything queued
    // later.
    queue = std::move(later);

    // The mouse follows the first pointer.
    bool wasDown = mouseDown;
    if (!touches.empty()) {
        // Touches stay in the order they were pressed, so the front one is the oldest. Its
        // position replaces that of a mouse move from the same frame.
        const Touch& first = touches.front();
        mousePosition = first.position;
        mouseDown = first.phase != TouchPhase::Ended && first.phase != TouchPhase::Canceled;
        mousePressed = first.phase == TouchPhase::Began;
        mouseReleased = !mouseDown && (wasDown || first.phase != TouchPhase::Began);
    } else {
        mouseDown = false;
        mousePressed = false;
        mouseReleased = false;
    }
}

// ---- Input ----

int Input::touchCount() {
    InputState* s = State();
    return s ? static_cast<int>(s->touches.size()) : 0;
}

Touch Input::GetTouch(int index) {
    InputState* s = State();
    // The index is a place in the current list, not a finger id; outside the list a default touch
    // is returned.
    if (!s || index < 0 || index >= static_cast<int>(s->touches.size())) return Touch{};
    return s->touches[static_cast<size_t>(index)];
}

std::vector<Touch> Input::touches() {
    InputState* s = State();
    return s ? s->touches : std::vector<Touch>{};
}

Vector3 Input::mousePosition() {
    InputState* s = State();
    return s ? Vector3(s->mousePosition) : Vector3{};
}

bool Input::GetMouseButton(int button) {
    InputState* s = State();
    // Only button 0 exists, driven by the first touch; other numbers give false.
    return s && button == 0 && s->mouseDown;
}
bool Input::GetMouseButtonDown(int button) {
    InputState* s = State();
    return s && button == 0 && s->mousePressed;
}
bool Input::GetMouseButtonUp(int button) {
    InputState* s = State();
    return s && button == 0 && s->mouseReleased;
}
Vector2 Input::mouseScrollDelta() {
    InputState* s = State();
    return s ? s->scrollDelta : Vector2{};
}

bool Input::GetKey(KeyCode key) {
    InputState* s = State();
    return s && s->held.count(key);
}
bool Input::GetKeyDown(KeyCode key) {
    InputState* s = State();
    return s && s->down.count(key);
}
bool Input::GetKeyUp(KeyCode key) {
    InputState* s = State();
    return s && s->up.count(key);
}
bool Input::anyKey() {
    InputState* s = State();
    // Counts the mouse button as a key, as does anyKeyDown.
    return s && (!s->held.empty() || s->mouseDown);
}
bool Input::anyKeyDown() {
    InputState* s = State();
    return s && (!s->down.empty() || s->mousePressed);
}
std::string Input::inputString() {
    InputState* s = State();
    return s ? s->inputString : std::string{};
}

// ---- InputBackend ----

namespace {
using Kind = InputState::Action::Kind;
// Only stores the action; the input state changes when BeginFrame runs.
void Queue(Kind kind, int id, Vector2 p, KeyCode key = KeyCode::None, std::string text = {}) {
    if (InputState* s = State()) s->queue.push_back({kind, id, p, key, std::move(text)});
}
}  // namespace

void InputBackend::PointerDown(int id, Vector2 p) {
    Queue(Kind::Down, id, p);
}
void InputBackend::PointerMove(int id, Vector2 p) {
    Queue(Kind::Move, id, p);
}
void InputBackend::PointerUp(int id, Vector2 p) {
    Queue(Kind::Up, id, p);
}
void InputBackend::PointerCancel(int id) {
    Queue(Kind::Cancel, id, {});
}
void InputBackend::MouseMove(Vector2 p) {
    // Actions that belong to no pointer carry the id -1 and do not take part in the pointer
    // deferral.
    Queue(Kind::MouseMove, -1, p);
}
void InputBackend::Scroll(Vector2 d) {
    Queue(Kind::Scroll, -1, d);
}
void InputBackend::KeyDown(KeyCode k) {
    Queue(Kind::KeyDown, -1, {}, k);
}
void InputBackend::KeyUp(KeyCode k) {
    Queue(Kind::KeyUp, -1, {}, k);
}
void InputBackend::TypeText(std::string_view utf8) {
    // Copies the text, because the action waits in the queue and the caller's buffer may be gone
    // by then.
    Queue(Kind::Text, -1, {}, KeyCode::None, std::string(utf8));
}
void InputBackend::Reset() {
    if (InputState* s = State()) s->Reset();
}

}  // namespace engine
