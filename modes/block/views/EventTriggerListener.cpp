/*
 * Looks up or adds an object's relay, null for a null object, and empties its callbacks.
 */
#include "modes/block/views/EventTriggerListener.h"

EventTriggerListener* EventTriggerListener::Get(engine::GameObject* go) {
    return go ? go->GetOrAddComponent<EventTriggerListener>() : nullptr;
}

void EventTriggerListener::Clear() {
    onClick = onDown = onEnter = onExit = onUp = onSelect = onUpdateSelect = nullptr;
}
