#pragma once
// The pointer-event relay: a plain object (an escape block, a folding cell) hears the pointer
// events of its scene object through one parameterless callback per kind. The engine's event
// data is not passed on.
//
//   EventTriggerListener::Get(go)->onDown = [this] { OnDown(); };
//
// An event whose callback is unset is swallowed. Assigning a callback replaces the one before, so
// an object never calls two for one event. A copy of the object gets a relay without callbacks:
// they belong to whoever set them on the original.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"

class EventTriggerListener : public engine::Cloneable<EventTriggerListener, engine::EventTrigger> {
public:
    using VoidDelegate = std::function<void()>;

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;

    EventTriggerListener() = default;
    EventTriggerListener(const EventTriggerListener& other) : Cloneable(other) {}

    // The object's relay, added when it has none.
    static EventTriggerListener* Get(engine::GameObject* go);
    // Drops every callback: their owner is going.
    void Clear();

    void OnPointerClick(engine::PointerEventData&) override { Call(onClick); }
    void OnPointerDown(engine::PointerEventData&) override { Call(onDown); }
    void OnPointerEnter(engine::PointerEventData&) override { Call(onEnter); }
    void OnPointerExit(engine::PointerEventData&) override { Call(onExit); }
    void OnPointerUp(engine::PointerEventData&) override { Call(onUp); }
    void OnSelect(engine::BaseEventData&) override { Call(onSelect); }
    void OnUpdateSelected(engine::BaseEventData&) override { Call(onUpdateSelect); }

private:
    static void Call(const VoidDelegate& callback) {
        // A copy: the callback may replace itself.
        if (!callback) return;
        const VoidDelegate call = callback;
        call();
    }
};
