#include "modes/block/views/BlockViewsComponents.h"

#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "modes/block/views/EventTriggerListener.h"

void RegisterBlockViewsComponents() {
    // Each block mode calls this; the registry wants one registration.
    static std::once_flag once;
    std::call_once(once,
                   [] { engine::ComponentRegistry::Register<EventTriggerListener>("EventTriggerListener"); });
}
