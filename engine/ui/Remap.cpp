/*
 * Finds a component's counterpart in a copied object; a component whose owner was not copied is
 * returned as it is.
 */
#include "engine/ui/Remap.h"

namespace engine {

Component* RemapComponent(const Component* c, const ObjectMap& map) {
    if (!c) return nullptr;
    GameObject* owner = c->gameObject();
    auto it = owner ? map.find(owner) : map.end();
    if (it == map.end()) return const_cast<Component*>(c);
    // Matches by exact type and order: the second of a type maps to the copy's second.
    const std::type_info& type = typeid(*c);
    int ordinal = 0;
    for (auto& x : owner->Components()) {
        if (x.get() == c) break;
        if (typeid(*x) == type) ++ordinal;
    }
    for (auto& x : it->second->Components()) {
        if (typeid(*x) != type) continue;
        if (ordinal-- == 0) return x.get();
    }
    return nullptr;  // the copy left it out
}

}  // namespace engine
