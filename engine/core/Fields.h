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
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>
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
    // A value that holds references of its own repoints them itself (a widget's event and the
    // calls a layout gave it).
    template <class T>
    requires requires(T& value, const ObjectMap& map) { value.RemapReferences(map); }
    void operator()(const char*, T& value) { value.RemapReferences(m_map); }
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

// One reference a Fields list names, without its static type: for checks that walk every
// registered component (Component::VisitReferences).
class ReferenceSlot {
public:
    virtual ~ReferenceSlot() = default;
    // What it points at now: one object for a reference, every entry for a list.
    virtual std::vector<Object*> Targets() const = 0;
    // Points it (a list: its only entry) at `target`; false, and unchanged, when the target is
    // not of the kind it holds.
    virtual bool Point(Object* target) = 0;
    // Listed as meaningful only inside its own tree (OwnTreeOnly).
    virtual bool OwnTreeOnly() const { return false; }
};

using ReferenceVisit = std::function<void(const char* name, ReferenceSlot& slot)>;

namespace detail {

template <class T>
T* As(Object* target) {
    return dynamic_cast<T*>(target);
}

template <class T>
class RefSlot : public ReferenceSlot {
public:
    RefSlot(Ref<T>& ref, bool ownTreeOnly) : m_ref(ref), m_ownTreeOnly(ownTreeOnly) {}
    std::vector<Object*> Targets() const override { return {m_ref.Get()}; }
    bool Point(Object* target) override {
        T* t = As<T>(target);
        if (!t) return false;
        m_ref = t;
        return true;
    }
    bool OwnTreeOnly() const override { return m_ownTreeOnly; }

private:
    Ref<T>& m_ref;
    bool m_ownTreeOnly;
};

template <class T>
class PtrSlot : public ReferenceSlot {
public:
    explicit PtrSlot(T*& p) : m_p(p) {}
    std::vector<Object*> Targets() const override { return {m_p}; }
    bool Point(Object* target) override {
        T* t = As<T>(target);
        if (!t) return false;
        m_p = t;
        return true;
    }

private:
    T*& m_p;
};

template <class List>
class ListSlot : public ReferenceSlot {
public:
    explicit ListSlot(List& list) : m_list(list) {}
    std::vector<Object*> Targets() const override {
        std::vector<Object*> out;
        for (auto& entry : m_list) out.push_back(Get(entry));
        return out;
    }
    bool Point(Object* target) override {
        using Entry = typename List::value_type;
        auto* t = As<std::remove_pointer_t<decltype(Get(std::declval<Entry&>()))>>(target);
        if (!t) return false;
        m_list.assign(1, Entry(t));
        return true;
    }

private:
    template <class T>
    static T* Get(const Ref<T>& r) {
        return r.Get();
    }
    template <class T>
    static T* Get(T* p) {
        return p;
    }
    List& m_list;
};

}  // namespace detail

// Hands each reference of a Fields list to a ReferenceVisit as a slot; values are skipped.
class ReferenceWalker {
public:
    explicit ReferenceWalker(const ReferenceVisit& visit) : m_visit(visit) {}

    template <class T>
    void operator()(const char* name, Ref<T>& ref) {
        detail::RefSlot<T> slot(ref, false);
        m_visit(name, slot);
    }
    template <class T>
    void operator()(const char* name, Ref<T>& ref, OwnTreeOnly) {
        detail::RefSlot<T> slot(ref, true);
        m_visit(name, slot);
    }
    template <class T>
    requires std::is_base_of_v<Object, T>
    void operator()(const char* name, T*& p) {
        detail::PtrSlot<T> slot(p);
        m_visit(name, slot);
    }
    template <class T>
    void operator()(const char* name, std::vector<Ref<T>>& refs) {
        detail::ListSlot<std::vector<Ref<T>>> slot(refs);
        m_visit(name, slot);
    }
    template <class T>
    requires std::is_base_of_v<Object, T>
    void operator()(const char* name, std::vector<T*>& ptrs) {
        detail::ListSlot<std::vector<T*>> slot(ptrs);
        m_visit(name, slot);
    }
    template <class T, class... Names>
    void operator()(const char*, T&, const Names&...) {}

private:
    const ReferenceVisit& m_visit;
};

template <class T>
void VisitOwnFields(T& component, const ReferenceVisit& visit) {
    if constexpr (HasOwnFields<T>) {
        ReferenceWalker walker(visit);
        component.Fields(walker);
    }
}

}  // namespace engine
