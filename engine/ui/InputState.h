#pragma once
// Internal: the input state of one engine and the queue the backends fill.
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Input.h"

namespace engine {

struct InputState {
    struct Action {
        enum class Kind { Down, Move, Up, Cancel, MouseMove, Scroll, KeyDown, KeyUp, Text };
        Kind kind;
        int pointerId = 0;
        Vector2 position;
        KeyCode key = KeyCode::None;
        std::string text;
    };

    std::vector<Touch> touches;
    std::deque<Action> queue;
    std::set<KeyCode> held, down, up;
    std::string inputString;
    Vector2 mousePosition;
    Vector2 scrollDelta;
    bool mouseDown = false, mousePressed = false, mouseReleased = false;

    // Applies the queued actions for a frame of `dt` seconds.
    void BeginFrame(float dt);
    void Reset();
    const Touch* Find(int fingerId) const;
};

}  // namespace engine
