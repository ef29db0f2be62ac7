#pragma once
// What a pointer event carries to its handlers.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Graphic;
class EventSystem;

struct RaycastResult {
    Ref<GameObject> gameObject;
    const Graphic* graphic = nullptr;
    int sortingOrder = 0;  // of the graphic's canvas batch
    int index = 0;         // place among the hits of one raycast; 0 is the front-most
    Vector2 screenPosition;
    bool isValid() const { return static_cast<bool>(gameObject); }
    void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used() const { return m_used; }
    void Use() { m_used = true; }
    void Reset() { m_used = false; }
    GameObject* selectedObject() const;

private:
    bool m_used = false;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left, Right, Middle };

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;       // screen units
    Vector2 delta;          // since the last frame
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;
    float clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;  // the object the pointer is over
    Ref<GameObject> pointerPress;  // the object that took the press
    Ref<GameObject> lastPress;
    Ref<GameObject> rawPointerPress;  // the object hit at the press, handler or not
    Ref<GameObject> pointerDrag;      // the object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // objects that got enter and not yet exit

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
};

}  // namespace engine
