#pragma once
// Reads a component's Fields list (engine/core/Fields.h) from its layout entry: each field by
// its name, with the getter of its kind. ComponentRegistry::Register uses it for every type
// that lists its own fields.
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/core/Fields.h"
#include "engine/layout/LayoutProps.h"

namespace engine {

class FieldBinder {
public:
    explicit FieldBinder(LayoutProps& props) : m_props(props) {}

    template <class T>
    void operator()(const char* key, Ref<T>& ref, OwnTreeOnly = {}) {
        m_props.Reference(key, ref);
    }
    template <class T>
    requires std::is_base_of_v<Object, T>
    void operator()(const char* key, T*& p) { m_props.Reference(key, p); }
    template <class T>
    void operator()(const char* key, std::vector<Ref<T>>& refs) {
        m_props.References(key, refs);
    }
    template <class T>
    requires std::is_base_of_v<Object, T>
    void operator()(const char* key, std::vector<T*>& ptrs) { m_props.References(key, ptrs); }
    void operator()(const char* key, SpritePtr& sprite) { m_props.GetSprite(key, sprite); }
    template <class... A>
    void operator()(const char* key, UIEvent<A...>& event) {
        m_props.GetEvent(key, event);
    }
    void operator()(const char* key, std::vector<SpritePtr>& sprites) { m_props.GetSprites(key, sprites); }
    template <class E, std::size_t N>
    void operator()(const char* key, E& value, const EnumEntry<E> (&names)[N]) {
        m_props.GetEnum(key, value, names);
    }
    template <class E>
    void operator()(const char* key, E& value, std::initializer_list<std::pair<const char*, E>> names) {
        m_props.GetEnum(key, value, names);
    }
    // Plain values: whatever LayoutProps::Get reads.
    template <class T>
    requires requires(LayoutProps& p, T& v) { p.Get("", v); }
    void operator()(const char* key, T& value) { m_props.Get(key, value); }

private:
    LayoutProps& m_props;
};

template <class T>
void BindOwnFields(T& component, LayoutProps& props) {
    FieldBinder binder(props);
    component.Fields(binder);
}

}  // namespace engine
