#pragma once
// A component's fields, written once. A class whose fields layouts set lists its own fields
// (not its base's) in one member function; the layout binding and the repointing of references
// after a copy both walk that list:
//
//   template <class V>
//   void Fields(V& v) {
//       v("yesButton", yesButton);                            // Ref<T>, T* or a list of them: a path
//       v("_englishAnchor", _englishAnchor, kTextAnchorTable);  // an enumeration and its names
//       v("duration", duration);                              // a value
//   }
//
// Deriving through Cloneable<Derived, Base> repoints the listed references of a copy;
// ComponentRegistry::Register binds them from layouts.
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;

// Original object -> its copy, for components that point into their own tree.
using ObjectMap = std::unordered_map<const GameObject*, GameObject*>;

// The copy's component that matches `c` (same type, same place among that type's components);
// `c` itself when it lies outside the copied tree; null when the copy left it out.
Component* RemapComponent(const Component* c, const ObjectMap& map);
GameObject* RemapObject(GameObject* go, const ObjectMap& map);
// Whether the object or component lies inside the copied tree.
bool InCopiedTree(const Object* o, const ObjectMap& map);

// A reference into the copied tree moves to the matching object or component of the copy; a
// reference outside the tree is kept, as the engine keeps it.
template <class T>
void RemapPtr(T*& p, const ObjectMap& map) {
    if (!p) return;
    if constexpr (std::is_base_of_v<GameObject, T>)
        p = RemapObject(p, map);
    else
        p = dynamic_cast<T*>(RemapComponent(p, map));
}

template <class T>
void RemapRef(Ref<T>& ref, const ObjectMap& map) {
    T* p = ref.Get();
    RemapPtr(p, map);
    ref = p;
}

// Marks a reference that only makes sense inside its own tree: a copy whose original pointed
// outside the copied tree gets null instead of sharing the original's target.
struct OwnTreeOnly {};

// Repoints the references a Fields list names; values are left alone.
class FieldRemapper {
public:
    explicit FieldRemapper(const ObjectMap& map) : m_map(map) {}

    template <class T>
    void operator()(const char*, Ref<T>& ref) {
        RemapRef(ref, m_map);
    }
    template <class T>
    void operator()(const char*, Ref<T>& ref, OwnTreeOnly) {
        T* p = ref.Get();
        if (p && !InCopiedTree(p, m_map)) p = nullptr;
        RemapPtr(p, m_map);
        ref = p;
    }
    template <class T>
    requires std::is_base_of_v<Object, T>
    void operator()(const char*, T*& p) { RemapPtr(p, m_map); }
    template <class T>
    void operator()(const char*, std::vector<Ref<T>>& refs) {
        for (auto& r : refs) RemapRef(r, m_map);
    }
    template <class T>
    requires std::is_base_of_v<Object, T>
    void operator()(const char*, std::vector<T*>& ptrs) {
        for (auto& p : ptrs) RemapPtr(p, m_map);
    }
    // Values (and their name tables) point at nothing.
    template <class T, class... Names>
    void operator()(const char*, T&, const Names&...) {}

private:
    const ObjectMap& m_map;
};

// The class lists fields of its own; a Fields inherited from a base does not count.
template <class T>
concept HasOwnFields = requires {
    &T::template Fields<FieldRemapper>;
}
&&std::is_same_v<decltype(&T::template Fields<FieldRemapper>), void (T::*)(FieldRemapper&)>;

template <class T>
void RemapOwnFields(T& component, const ObjectMap& map) {
    if constexpr (HasOwnFields<T>) {
        FieldRemapper remapper(map);
        component.Fields(remapper);
    }
}

}  // namespace engine
