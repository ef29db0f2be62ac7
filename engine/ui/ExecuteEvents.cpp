/*
 * Builds the one-line error report for a handler's exception, and answers the selected object from
 * the current event system.
 */
#include "engine/ui/ExecuteEvents.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace ExecuteEvents {
void LogHandlerException(const Component* c, const char* event, const char* what) {
    std::string who =
        c ? c->TypeName() + " on '" + (c->gameObject() ? c->name() : std::string("?")) + "'" : "a handler";
    Log::Error("Exception in " + std::string(event) + " of " + who + ": " + what);
}
}  // namespace ExecuteEvents

GameObject* BaseEventData::selectedObject() const {
    EventSystem* es = EventSystem::current();
    return es ? es->currentSelectedGameObject() : nullptr;
}

}  // namespace engine
