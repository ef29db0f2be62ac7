#pragma once
// Turns the touch list into pointer events on UI objects. Each frame, in the
// engine's input phase, every pointer is hit-tested against the canvases
// (front to back, see Canvas) and gets:
//   enter / exit     as the point moves onto and off objects, also while dragging
//   down             on the nearest handler above the top raycast target
//   begin drag, drag once the point moved the drag threshold from the press
//   up               on the object that got the down, wherever the point is
//   click            when the up happens over that same object (and no drag took it)
//   end drag, drop   at the release of a drag
// and the selected object gets update-select every frame; the mouse wheel
// scrolls what is under the mouse. Only the current
// event system (the last one enabled, active and enabled) runs; with none, or
// with it switched off, the UI takes no touches: a switch-off ends the
// pointers in progress (exit, up without click, end drag).
#include <map>
#include <memory>

#include "engine/core/NotCopied.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

struct Touch;

class EventSystem : public Cloneable<EventSystem, UIBehaviour> {
public:
    // The event system that runs, or null.
    static EventSystem* current();

    // In screen (reference) units; 10 unless set.
    int pixelDragThreshold() const { return m_dragThreshold; }
    void SetPixelDragThreshold(int units) { m_dragThreshold = units < 0 ? 0 : units; }

    GameObject* currentSelectedGameObject() const { return m_selected.Get(); }
    // Deselects the previous object and selects `go` (null clears the selection).
    void SetSelectedGameObject(GameObject* go);
    void SetSelectedGameObject(GameObject* go, BaseEventData& data);
    bool alreadySelecting() const { return m_selecting; }

    // Whether the pointer (any pointer when -1) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The pointer's current event data, or null when it is not down.
    const PointerEventData* GetPointerData(int pointerId) const;

    // All raycast targets under the point, front first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;

    // One frame of event processing (the engine's input phase calls it).
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ProcessTouch(const Touch& t);
    void ProcessPress(PointerEventData& e, bool pressed, bool released);
    void ProcessMove(PointerEventData& e);
    void ProcessDrag(PointerEventData& e);
    void HandlePointerExitAndEnter(PointerEventData& e, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data);
    void ReleaseAllPointers();

    int m_dragThreshold = 10;
    struct Pointer {
        PointerEventData data;
        bool ended = false;  // released by a switch-off while being processed
    };
    // The selection and the pointers under way; a copy has neither.
    NotCopied<Ref<GameObject>> m_selected;
    NotCopied<bool> m_selecting;
    NotCopied<std::map<int, std::shared_ptr<Pointer>>> m_pointers;
};

}  // namespace engine
