#pragma once
// Reads the properties of one component entry of a layout asset. Every getter
// leaves the field unchanged when the key is absent; a value of the wrong kind
// is logged (naming the layout, the node, the component and the key) and
// skipped. References are paths from the layout's root ("" is the root).
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EnumTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"

namespace engine {

// The widget events' type (engine/ui/Delegate.h); only GetEvent uses it, so the
// caller that reads an event brings its definition.
template <class... Args>
class UIEvent;

class LayoutProps {
public:
    using Json = nlohmann::ordered_json;

    LayoutProps(const Json& entry, GameObject* root, std::string layoutPath, std::string nodePath,
                std::string typeName);

    bool Has(const char* key) const { return m_entry.contains(key); }
    // Properties of a nested object, logged as part of this entry ("colors" of a Button...).
    LayoutProps Nested(const Json& object, const std::string& label) const {
        return LayoutProps(object, m_root, m_layoutPath, m_nodePath, m_typeName + "." + label);
    }
    // The raw value, for properties a component parses itself (null when absent).
    const Json* Raw(const char* key);

    bool Get(const char* key, bool& out);
    bool Get(const char* key, int& out);
    bool Get(const char* key, float& out);
    bool Get(const char* key, std::string& out);
    bool Get(const char* key, Vector2& out);  // [x, y]
    bool Get(const char* key, Vector3& out);  // [x, y] or [x, y, z]
    bool Get(const char* key, Color& out);    // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1
    bool Get(const char* key, std::vector<float>& out);
    bool Get(const char* key, std::vector<int>& out);
    bool Get(const char* key, std::vector<std::string>& out);
    bool Get(const char* key, std::vector<Color>& out);
    bool Get(const char* key, std::vector<Vector2>& out);
    // A sprite path, or {"atlas": name, "name": sprite}; a missing sprite is null (and logged).
    bool GetSprite(const char* key, SpritePtr& out);
    bool GetSprites(const char* key, std::vector<SpritePtr>& out);

    // An enum by name (or by its number).
    template <class E>
    bool GetEnum(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
        return ReadEnum(key, out, names);
    }
    template <class E, std::size_t N>
    bool GetEnum(const char* key, E& out, const EnumEntry<E> (&names)[N]) {
        return ReadEnum(key, out, names);
    }

    // The object at a path from the layout's root; null (logged) when missing.
    GameObject* Object(const char* key);
    template <class T>
    bool Reference(const char* key, T*& out) {
        const Json* v = Raw(key);
        if (!v) return false;
        if (v->is_null()) {
            out = nullptr;
            return true;
        }
        T* found = nullptr;
        if (!Resolve<T>(*v, key, found)) return false;
        out = found;
        return true;
    }
    template <class T>
    bool Reference(const char* key, Ref<T>& out) {
        T* p = nullptr;
        if (!Reference(key, p)) return false;
        out = p;
        return true;
    }
    template <class T>
    bool References(const char* key, std::vector<T*>& out) {
        const Json* v = Raw(key);
        if (!v) return false;
        if (!v->is_array()) return Error(key, "is not a list of paths"), false;
        std::vector<T*> list;
        for (auto& item : *v) {
            T* found = nullptr;
            if (Resolve<T>(item, key, found)) list.push_back(found);
        }
        out = std::move(list);
        return true;
    }
    template <class T>
    bool References(const char* key, std::vector<Ref<T>>& out) {
        std::vector<T*> raw;
        if (!References(key, raw)) return false;
        out.assign(raw.begin(), raw.end());
        return true;
    }

    // Calls set in the layout: [{"target": path, "type": component type, "method": name}, ...].
    template <class... A>
    bool GetEvent(const char* key, UIEvent<A...>& event) {
        std::vector<PersistentCall> calls;
        if (!ReadCalls(key, calls)) return false;
        for (auto& c : calls) event.AddPersistentCall({c.target, c.typeName, c.method, c.invoke});
        return true;
    }

    // Logs a problem with one property; returns false for convenience.
    bool Error(const char* key, const std::string& why);
    void Warn(const std::string& message);
    std::string where() const;

    // Keys of the entry nobody read (besides "type").
    std::vector<std::string> UnreadKeys() const;

private:
    template <class E>
    static std::string_view EntryName(const std::pair<const char*, E>& e) {
        return e.first;
    }
    template <class E>
    static E EntryValue(const std::pair<const char*, E>& e) {
        return e.second;
    }
    template <class E>
    static std::string_view EntryName(const EnumEntry<E>& e) {
        return e.name;
    }
    template <class E>
    static E EntryValue(const EnumEntry<E>& e) {
        return e.value;
    }
    template <class E, class Names>
    bool ReadEnum(const char* key, E& out, const Names& names) {
        const Json* v = Raw(key);
        if (!v) return false;
        for (const auto& entry : names) {
            const bool match = v->is_string()
                                   ? v->get<std::string>() == EntryName(entry)
                                   : v->is_number_integer() &&
                                         v->get<long long>() == static_cast<long long>(EntryValue(entry));
            if (match) {
                out = EntryValue(entry);
                return true;
            }
        }
        std::string allowed;
        for (const auto& entry : names)
            allowed += (allowed.empty() ? "" : ", ") + std::string(EntryName(entry));
        Error(key, "is not one of " + allowed);
        return false;
    }

    struct PersistentCall {
        engine::Ref<Component> target;
        std::string typeName, method;
        std::function<void(Component&)> invoke;
    };
    bool ReadCalls(const char* key, std::vector<PersistentCall>& out);
    GameObject* FindPath(const Json& v, const char* key);
    Component* FindComponent(GameObject* go, const std::string& typeName, const char* key);

    template <class T>
    bool Resolve(const Json& v, const char* key, T*& out) {
        GameObject* go = FindPath(v, key);
        if (!go) return false;
        if constexpr (std::is_same_v<T, GameObject>) {
            out = go;
            return true;
        } else {
            T* c = go->GetComponent<T>();
            if (!c) {
                Error(key, "names '" + v.get<std::string>() + "', which has no component of the kind needed");
                return false;
            }
            out = c;
            return true;
        }
    }

    const Json& m_entry;
    GameObject* m_root;
    std::string m_layoutPath, m_nodePath, m_typeName;
    std::set<std::string> m_read;
};

}  // namespace engine
