#pragma once
// Repoints a reference held by a copied component: when it points into the
// copied tree it moves to the matching object or component of the copy; a
// reference outside the tree is kept, as the engine keeps it.
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

// The copy's component that matches `c` (same type, same place among that type's components).
Component* RemapComponent(const Component* c, const ObjectMap& map);

inline GameObject* RemapObject(GameObject* go, const ObjectMap& map) {
    if (!go) return nullptr;
    auto it = map.find(go);
    return it == map.end() ? go : it->second;
}

template <class T>
void RemapRef(Ref<T>& ref, const ObjectMap& map) {
    T* p = ref.Get();
    if (!p) return;
    if constexpr (std::is_base_of_v<GameObject, T>) {
        ref = RemapObject(p, map);
    } else {
        ref = static_cast<T*>(dynamic_cast<T*>(RemapComponent(p, map)));
    }
}

template <class T>
void RemapPtr(T*& p, const ObjectMap& map) {
    if (!p) return;
    if constexpr (std::is_base_of_v<GameObject, T>)
        p = RemapObject(p, map);
    else
        p = dynamic_cast<T*>(RemapComponent(p, map));
}

}  // namespace engine

#include "engine/ui/Delegate.h"

namespace engine {

// The calls an event got from a layout follow the copy.
template <class... A>
void RemapEvent(UIEvent<A...>& event, const ObjectMap& map) {
    for (auto& call : event.persistentCalls()) RemapRef(call.target, map);
}

}  // namespace engine
