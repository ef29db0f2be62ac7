/*
 * Finds what a reference should point to after a tree is copied, using a map from each original
 * object to its copy. References to objects outside the map stay as they are.
 */
#include "engine/core/Fields.h"

#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

Component* RemapComponent(const Component* c, const ObjectMap& map) {
    if (!c) return nullptr;
    GameObject* owner = c->gameObject();
    auto it = owner ? map.find(owner) : map.end();
    if (it == map.end()) return const_cast<Component*>(c);
    const std::type_info& type = typeid(*c);
    // Matches by type and rank, since copies may omit components and shift positions: the second
    // of its exact type maps to the second in the copy.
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

GameObject* RemapObject(GameObject* go, const ObjectMap& map) {
    if (!go) return nullptr;
    auto it = map.find(go);
    return it == map.end() ? go : it->second;
}

bool InCopiedTree(const Object* o, const ObjectMap& map) {
    // A component counts as copied when its owner is in the map.
    if (auto* go = dynamic_cast<const GameObject*>(o)) return map.count(go) > 0;
    if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject() && map.count(c->gameObject()) > 0;
    return false;
}

}  // namespace engine
