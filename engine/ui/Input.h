#pragma once
// What the player's fingers and keys did this frame, as the game reads it.
// Input backends (the desktop front end, the test driver) inject actions
// through InputBackend; they are applied at the start of the frame's input
// phase, at most one press or release per pointer and key per frame (later
// ones wait for the next frame), so every phase is seen by the game.
//
// Touches: a pointer pressed this frame is Began, one that moved Moved, one
// held still Stationary; a released one is Ended (Canceled when cancelled)
// for exactly that frame and gone the next. The mouse mirrors the first
// pointer: its position and button 0. Positions are screen units.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;  // where it began
    Vector2 deltaPosition;
    float deltaTime = 0;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);  // a default Touch when out of range
    static std::vector<Touch> touches();
    static bool touchSupported() { return true; }

    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // Text typed this frame; "\b" for a backspace, "\n" for return.
    static std::string inputString();
};

class InputBackend {
public:
    static void PointerDown(int pointerId, Vector2 position);
    static void PointerMove(int pointerId, Vector2 position);
    static void PointerUp(int pointerId, Vector2 position);
    static void PointerCancel(int pointerId);
    // Moves the mouse without pressing (no touch, no enter or exit events).
    static void MouseMove(Vector2 position);
    // Wheel movement in canvas units: positive y is the wheel turned away from
    // the player (a scroll view under the mouse shows what is above).
    static void Scroll(Vector2 delta);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // UTF-8 text typed; Backspace and Return key presses add "\b" and "\n" themselves.
    static void TypeText(std::string_view utf8);
    // Drops queued actions, pressed keys and touches (a lost window focus).
    static void Reset();
};

}  // namespace engine
