#pragma once
// Sends one event to handler components. Each handler runs guarded: an
// exception is logged as an error and the next handler still runs.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/FastCast.h"

namespace engine::ExecuteEvents {

void LogHandlerException(const Component* c, const char* event, const char* what);

// Whether `go` has an enabled component of handler type H.
template <class H>
bool CanHandle(const GameObject* go) {
    if (!go) return false;
    for (auto& c : go->Components())
        if (c->isActiveAndEnabled() && detail::FastCast<H>(c.get())) return true;
    return false;
}

// Calls `method` on every enabled H of `target`. True when there was one.
template <class H, class D>
bool Execute(GameObject* target, D& data, void (H::*method)(D&), const char* eventName = "event") {
    if (!target) return false;
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->Components())
        if (c->isActiveAndEnabled() && detail::FastCast<H>(c.get())) handlers.emplace_back(c.get());
    for (auto& ref : handlers) {
        Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        H* h = detail::FastCast<H>(c);
        try {
            (h->*method)(data);
        } catch (const std::exception& e) {
            LogHandlerException(c, eventName, e.what());
        } catch (...) {
            LogHandlerException(c, eventName, "unknown exception");
        }
    }
    return !handlers.empty();
}

// The nearest object at or above `root` that handles H, or null.
template <class H>
GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* g = root; g; g = g->parent())
        if (CanHandle<H>(g)) return g;
    return nullptr;
}

// Executes on the nearest handler at or above `root`; returns it, or null.
template <class H, class D>
GameObject* ExecuteHierarchy(GameObject* root, D& data, void (H::*method)(D&),
                             const char* eventName = "event") {
    GameObject* target = GetEventHandler<H>(root);
    if (!target) return nullptr;
    Execute<H, D>(target, data, method, eventName);
    return target;
}

}  // namespace engine::ExecuteEvents
