/*
 * Reads typed values out of one JSON object of a layout and reports what does not fit. The getters
 * go through Raw, which looks the key up and records it as read; they then check kind and range,
 * and a refused value ends in Error, which logs it and returns false. References and event calls
 * are resolved from the layout's root through FindPath. UnreadKeys gives the keys that were not
 * asked for, so it is only meaningful after the reading is done.
 */
#include "engine/layout/LayoutProps.h"

#include <cmath>

#include "engine/core/AssetLimits.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"

namespace engine {

// Keeps a reference to the entry, not a copy, so the JSON must outlive this object.
LayoutProps::LayoutProps(const Json& entry, GameObject* root, std::string layoutPath, std::string nodePath,
                         std::string typeName)
    : m_entry(entry),
      m_root(root),
      m_layoutPath(std::move(layoutPath)),
      m_nodePath(std::move(nodePath)),
      m_typeName(std::move(typeName)) {}

std::string LayoutProps::where() const {
    return "Layout '" + m_layoutPath + "', node '" +
           (m_nodePath.empty() ? std::string("<root>") : m_nodePath) + "', " + m_typeName;
}

bool LayoutProps::Error(const char* key, const std::string& why) {
    Log::Error(where() + ": property '" + key + "' " + why + "; ignored.");
    return false;
}

void LayoutProps::Warn(const std::string& message) {
    Log::Warning(where() + ": " + message);
}

// Marks the key as read even when it is absent or its value is refused later, so a bad value is
// not reported again as an unknown key. The pointer leads into the entry's JSON.
const LayoutProps::Json* LayoutProps::Raw(const char* key) {
    m_read.insert(key);
    auto it = m_entry.find(key);
    return it == m_entry.end() ? nullptr : &*it;
}

// Keys come in the order of the JSON. "type" is left out because the builder reads it directly,
// not through Raw.
std::vector<std::string> LayoutProps::UnreadKeys() const {
    std::vector<std::string> out;
    for (auto it = m_entry.begin(); it != m_entry.end(); ++it)
        if (it.key() != "type" && !m_read.count(it.key())) out.push_back(it.key());
    return out;
}

static bool Finite(const nlohmann::ordered_json& v) {
    return v.is_number() && std::isfinite(v.get<double>());
}

// A number that becomes a float: finite and within the asset range, so that narrowing it
// and the layout arithmetic after cannot overflow.
static bool FloatNumber(const nlohmann::ordered_json& v) {
    return v.is_number() && InAssetRange(v.get<double>());
}

// Why a value that is a number (or holds numbers) was refused: its size, when it was that.
static std::string NumberTrouble(const nlohmann::ordered_json& v, const std::string& otherwise) {
    // Looks at the value, its items and their items, deep enough for a list of [x, y]. With [[1,
    // 2], [3, 5000000]] the last number sets `range`; with [1, "a"] nothing does, and the caller's
    // text is returned.
    auto outOfRange = [](const nlohmann::ordered_json& x) { return x.is_number() && !FloatNumber(x); };
    bool range = outOfRange(v);
    if (v.is_array())
        for (auto& x : v) {
            range = range || outOfRange(x);
            if (x.is_array())
                for (auto& y : x) range = range || outOfRange(y);
        }
    return range ? "is out of range (numbers must lie within ±1000000)" : otherwise;
}

bool LayoutProps::Get(const char* key, bool& out) {
    const Json* v = Raw(key);
    if (!v) return false;
    if (!v->is_boolean()) return Error(key, "is not true or false");
    out = v->get<bool>();
    return true;
}

bool LayoutProps::Get(const char* key, int& out) {
    const Json* v = Raw(key);
    if (!v) return false;
    // The value is checked as a double before the cast: 2e9 lies below 2147483647, the largest
    // 32-bit int, so the cast cannot overflow. 3 and 3.0 are taken, 3.5 and 2100000000 refused.
    if (!Finite(*v) || std::fabs(v->get<double>()) > 2e9 || v->get<double>() != std::floor(v->get<double>()))
        return Error(key, "is not a whole number");
    out = static_cast<int>(v->get<double>());
    return true;
}

bool LayoutProps::Get(const char* key, float& out) {
    const Json* v = Raw(key);
    if (!v) return false;
    if (!FloatNumber(*v)) return Error(key, NumberTrouble(*v, "is not a number"));
    out = v->get<float>();
    return true;
}

bool LayoutProps::Get(const char* key, std::string& out) {
    const Json* v = Raw(key);
    if (!v) return false;
    if (!v->is_string()) return Error(key, "is not a string");
    out = v->get<std::string>();
    return true;
}

// Reads minN to maxN numbers into `out`, which must have room for maxN. Places beyond a shorter
// array keep what the caller put there. A failure can leave the first places written, so callers
// pass a scratch array, not the field itself.
static bool Numbers(const nlohmann::ordered_json& v, size_t minN, size_t maxN, float* out) {
    if (!v.is_array() || v.size() < minN || v.size() > maxN) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!FloatNumber(v[i])) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

bool LayoutProps::Get(const char* key, Vector2& out) {
    const Json* v = Raw(key);
    if (!v) return false;
    float f[2];
    if (!Numbers(*v, 2, 2, f)) return Error(key, NumberTrouble(*v, "is not [x, y]"));
    out = {f[0], f[1]};
    return true;
}

bool LayoutProps::Get(const char* key, Vector3& out) {
    const Json* v = Raw(key);
    if (!v) return false;
    float f[3] = {0, 0, 0};
    if (!Numbers(*v, 2, 3, f)) return Error(key, NumberTrouble(*v, "is not [x, y] or [x, y, z]"));
    // With two numbers the field's own z is kept: [4, 5] on (1, 2, 3) gives (4, 5, 3).
    out = {f[0], f[1], v->size() == 3 ? f[2] : out.z};
    return true;
}

static bool ParseColor(const nlohmann::ordered_json& v, Color& out) {
    if (v.is_string()) return Color::TryParseHtml(v.get<std::string>().c_str(), out);
    // Alpha starts at 1, so [1, 0, 0] becomes the opaque red (1, 0, 0, 1).
    float f[4] = {0, 0, 0, 1};
    if (!Numbers(v, 3, 4, f)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool LayoutProps::Get(const char* key, Color& out) {
    const Json* v = Raw(key);
    if (!v) return false;
    // Parsed into a local, so a refused colour leaves the field untouched.
    Color c;
    if (!ParseColor(*v, c))
        return Error(key, NumberTrouble(*v, "is not a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])"));
    out = c;
    return true;
}

// Like the other list getters, this builds a separate list and moves it in at the end: one bad
// item refuses the whole property and the field keeps its old list. An empty list is valid and
// empties the field.
bool LayoutProps::Get(const char* key, std::vector<float>& out) {
    const Json* v = Raw(key);
    if (!v) return false;
    std::vector<float> list;
    if (!v->is_array()) return Error(key, "is not a list of numbers");
    for (auto& x : *v) {
        if (!FloatNumber(x)) return Error(key, NumberTrouble(*v, "is not a list of numbers"));
        list.push_back(x.get<float>());
    }
    out = std::move(list);
    return true;
}

bool LayoutProps::Get(const char* key, std::vector<int>& out) {
    const Json* v = Raw(key);
    if (!v) return false;
    std::vector<int> list;
    if (!v->is_array()) return Error(key, "is not a list of whole numbers");
    for (auto& x : *v) {
        if (!Finite(x) || x.get<double>() != std::floor(x.get<double>()) || std::fabs(x.get<double>()) > 2e9)
            return Error(key, "is not a list of whole numbers");
        list.push_back(static_cast<int>(x.get<double>()));
    }
    out = std::move(list);
    return true;
}

bool LayoutProps::Get(const char* key, std::vector<std::string>& out) {
    const Json* v = Raw(key);
    if (!v) return false;
    std::vector<std::string> list;
    if (!v->is_array()) return Error(key, "is not a list of strings");
    for (auto& x : *v) {
        if (!x.is_string()) return Error(key, "is not a list of strings");
        list.push_back(x.get<std::string>());
    }
    out = std::move(list);
    return true;
}

bool LayoutProps::Get(const char* key, std::vector<Color>& out) {
    const Json* v = Raw(key);
    if (!v) return false;
    std::vector<Color> list;
    if (!v->is_array()) return Error(key, "is not a list of colours");
    for (auto& x : *v) {
        Color c;
        if (!ParseColor(x, c)) return Error(key, NumberTrouble(*v, "is not a list of colours"));
        list.push_back(c);
    }
    out = std::move(list);
    return true;
}

bool LayoutProps::Get(const char* key, std::vector<Vector2>& out) {
    const Json* v = Raw(key);
    if (!v) return false;
    std::vector<Vector2> list;
    if (!v->is_array()) return Error(key, "is not a list of [x, y]");
    for (auto& x : *v) {
        float f[2];
        if (!Numbers(x, 2, 2, f)) return Error(key, NumberTrouble(*v, "is not a list of [x, y]"));
        list.push_back({f[0], f[1]});
    }
    out = std::move(list);
    return true;
}

// False means the value has the wrong shape, and `out` is then untouched. Null and "" clear the
// sprite and count as success, as does whatever Load or FromAtlas returns, so true does not
// promise a sprite.
static bool ReadSprite(const nlohmann::ordered_json& v, SpritePtr& out) {
    if (v.is_null()) {
        out = nullptr;
        return true;
    }
    if (v.is_string()) {
        out = v.get<std::string>().empty() ? nullptr : Sprites::Load(v.get<std::string>());
        return true;
    }
    if (v.is_object() && v.contains("atlas") && v.contains("name") && v["atlas"].is_string() &&
        v["name"].is_string()) {
        out = Sprites::FromAtlas(v["atlas"].get<std::string>(), v["name"].get<std::string>());
        return true;
    }
    return false;
}

bool LayoutProps::GetSprite(const char* key, SpritePtr& out) {
    const Json* v = Raw(key);
    if (!v) return false;
    if (!ReadSprite(*v, out)) return Error(key, "is not a sprite path or {\"atlas\", \"name\"}");
    return true;
}

bool LayoutProps::GetSprites(const char* key, std::vector<SpritePtr>& out) {
    const Json* v = Raw(key);
    if (!v) return false;
    if (!v->is_array()) return Error(key, "is not a list of sprites");
    std::vector<SpritePtr> list;
    for (auto& x : *v) {
        SpritePtr s;
        if (!ReadSprite(x, s)) return Error(key, "is not a list of sprites");
        // Null sprites stay in the list, so the others keep their positions from the JSON.
        list.push_back(s);
    }
    out = std::move(list);
    return true;
}

// Paths start at the root, whichever node the entry belongs to; "" and "." both mean the root
// itself. Without a root, any path ends in the logged error.
GameObject* LayoutProps::FindPath(const Json& v, const char* key) {
    if (!v.is_string()) {
        Error(key, "is not a path");
        return nullptr;
    }
    std::string path = v.get<std::string>();
    GameObject* go = path.empty() || path == "." ? m_root : (m_root ? m_root->Find(path) : nullptr);
    if (!go) Error(key, "names '" + path + "', which is not in the layout");
    return go;
}

// An absent key, a JSON null and a failed lookup all give null here; only the last is logged.
GameObject* LayoutProps::Object(const char* key) {
    GameObject* go = nullptr;
    Reference(key, go);
    return go;
}

// The type is known only as text, so the component is found through its registry entry instead of
// GetComponent<T>. `go` must not be null.
Component* LayoutProps::FindComponent(GameObject* go, const std::string& typeName, const char* key) {
    const ComponentRegistry::Entry* e = ComponentRegistry::Find(typeName);
    if (!e) {
        Error(key, "calls a method of unknown component type '" + typeName + "'");
        return nullptr;
    }
    Component* c = e->find(*go);
    if (!c) Error(key, "calls a " + typeName + " on '" + go->name() + "', which has none");
    return c;
}

// Unlike in the list getters, a bad call is dropped alone and the others are kept, so true can
// come with fewer calls than listed, or none.
bool LayoutProps::ReadCalls(const char* key, std::vector<PersistentCall>& out) {
    const Json* v = Raw(key);
    if (!v) return false;
    if (!v->is_array()) return Error(key, "is not a list of calls");
    for (auto& call : *v) {
        // The contains tests must come before the [] lookups, which need the key to exist in a
        // const object. The kind of "target" is left to FindPath.
        if (!call.is_object() || !call.contains("target") || !call.contains("type") ||
            !call.contains("method") || !call["type"].is_string() || !call["method"].is_string()) {
            Error(key, "has a call that is not {\"target\", \"type\", \"method\"}");
            continue;
        }
        GameObject* go = FindPath(call["target"], key);
        if (!go) continue;
        std::string type = call["type"].get<std::string>(), method = call["method"].get<std::string>();
        Component* c = FindComponent(go, type, key);
        if (!c) continue;
        const ComponentRegistry::Method* m = ComponentRegistry::FindMethod(type, method);
        if (!m) {
            Error(key, "calls '" + type + "." + method + "', which is not registered");
            continue;
        }
        // The call carries the registered function itself beside the names it was found by.
        out.push_back({c, type, method, *m});
    }
    return true;
}

}  // namespace engine
