/*
 * Turns a JSON description into an immutable set of states and answers lookups and curve samples
 * on it. FromJson is strict about the outer shape alone; faulty details inside a state are logged
 * and skipped or given a default, so one typo does not lose the asset. It works in passes: first
 * the states are read, then their next links are checked, then each layer's default is chosen,
 * since the later passes need the full list. State pointers given out by the lookups point into
 * the controller's own vector and live as long as it does.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Holds a reference to the source name, so a Reader must not outlive the string passed to
// FromJson.
struct Reader {
    const std::string& source;
    void Warn(const std::string& what) const {
        Log::Warning("animator controller '" + source + "': " + what);
    }
};

// These overloads give Curve<T>::Sample one name to call for each of its three value types.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
Color Lerp(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return Vector3::Lerp(a, b, t);
}

// Leaves out untouched when it fails, so a field read through it keeps its default.
bool ReadFinite(const Json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(d)) return false;
    out = static_cast<float>(d);
    return true;
}

bool ReadValue(const Json& j, float& out) {
    return ReadFinite(j, out);
}
bool ReadValue(const Json& j, Color& out) {
    return j.is_string() && Color::TryParseHtml(j.get_ref<const std::string&>().c_str(), out);
}
// A number scales evenly; [x, y] or [x, y, z] per axis (z 1 when left out).
bool ReadValue(const Json& j, Vector3& out) {
    float s;
    if (ReadFinite(j, s)) {
        out = {s, s, s};
        return true;
    }
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    // Filled with 1 beforehand so that [2, 3] becomes (2, 3, 1). Reading into v rather than out
    // means a bad element leaves out unchanged.
    float v[3] = {1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i)
        if (!ReadFinite(j[i], v[i])) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

// [[time, value], ...]
template <class T>
void ReadCurve(const Reader& r, const Json& look, const char* key, const std::string& state, Curve<T>& out) {
    auto it = look.find(key);
    if (it == look.end()) return;
    if (!it->is_array()) return r.Warn("state '" + state + "': look '" + key + "' is not a list; ignored");
    for (const Json& k : *it) {
        typename Curve<T>::Key key_;
        if (!k.is_array() || k.size() != 2 || !ReadFinite(k[0], key_.time) || !ReadValue(k[1], key_.value)) {
            r.Warn("state '" + state + "': a key of look '" + key + "' is malformed; skipped");
            continue;
        }
        key_.time = std::clamp(key_.time, 0.f, 1.f);
        out.keys.push_back(key_);
    }
    // Sample relies on this order. Keys with equal times stay in file order, so a pair at 0.5
    // makes a step: the first value applies up to and including 0.5, the second just after it.
    std::stable_sort(out.keys.begin(), out.keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

}  // namespace

template <class T>
T Curve<T>::Sample(float t) const {
    // Outside the keyed range the nearest end value holds; there is no extrapolation.
    if (keys.empty()) return T{};
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            // With keys 10 at 0.25 and 30 at 0.75, t 0.5 gives u 0.5 and a result of 20.
            float u = span > 0 ? (t - keys[i - 1].time) / span : 1;
            return Lerp(keys[i - 1].value, keys[i].value, u);
        }
    }
    return keys.back().value;
}

// Sample is defined in this source file, so a curve of another value type needs its own line here
// to link.
template struct Curve<float>;
template struct Curve<Color>;
template struct Curve<Vector3>;

// Properties without a curve stay unset, which lets the caller tell "leave it alone" from a real
// value such as alpha 0.
AnimatorLook AnimatorState::LookAt(float t) const {
    AnimatorLook look;
    if (!tint.empty()) look.tint = tint.Sample(t);
    if (!scale.empty()) look.scale = scale.Sample(t);
    if (!alpha.empty()) look.alpha = alpha.Sample(t);
    return look;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    auto json = Resources::LoadJson(path);
    if (!json) return nullptr;  // Resources logged why
    return FromJson(*json, path);
}

// Returns null just for a wrong outer shape. An empty states list still gives a controller, with
// one layer that has no default state.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& json,
                                                                       const std::string& source) {
    Reader r{source};
    // The order of these tests matters: indexing a const JSON object with a key it lacks is
    // undefined, so contains has to come first.
    if (!json.is_object() || !json.contains("states") || !json["states"].is_array()) {
        Log::Error("animator controller '" + source +
                   "': expected an object with a \"states\" list; not loaded");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->m_name = source;
    for (const Json& s : json["states"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
            s["name"].get<std::string>().empty()) {
            r.Warn("a state without a name; skipped");
            continue;
        }
        AnimatorState st;
        st.name = s["name"].get<std::string>();
        // Names must be unique across layers, because next, defaultState and Play look states up
        // by name alone.
        if (c->FindState(st.name)) {
            r.Warn("state '" + st.name + "' is listed twice; the first is kept");
            continue;
        }
        if (auto it = s.find("length"); it != s.end() && !(ReadFinite(*it, st.length) && st.length >= 0)) {
            r.Warn("state '" + st.name + "': length must be a number of seconds, 0 or more; 0 is used");
            // ReadFinite has already stored a negative number by the time the range test fails, so
            // the default has to be put back. The same goes for speed below.
            st.length = 0;
        }
        if (auto it = s.find("loop"); it != s.end()) {
            if (it->is_boolean())
                st.loop = it->get<bool>();
            else
                r.Warn("state '" + st.name + "': loop must be true or false");
        }
        if (auto it = s.find("speed"); it != s.end() && !(ReadFinite(*it, st.speed) && st.speed >= 0)) {
            r.Warn("state '" + st.name + "': speed must be 0 or more; 1 is used");
            st.speed = 1;
        }
        if (auto it = s.find("layer"); it != s.end()) {
            // Compared as long long so that a huge number is refused before it is narrowed:
            // 4294967297 could otherwise turn into layer 1. A value written as 2.0 is not an
            // integer here and is refused too.
            if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() < 16)
                st.layer = it->get<int>();
            else
                r.Warn("state '" + st.name + "': layer must be an integer from 0 to 15; 0 is used");
        }
        if (auto it = s.find("next"); it != s.end()) {
            if (it->is_string())
                st.next = it->get<std::string>();
            else
                r.Warn("state '" + st.name + "': next must be a state name");
        }
        if (auto it = s.find("events"); it != s.end()) {
            if (!it->is_array())
                r.Warn("state '" + st.name + "': events must be a list");
            else
                for (const Json& e : *it) {
                    AnimatorState::Event ev;
                    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
                        !e.contains("time") || !ReadFinite(e["time"], ev.time)) {
                        r.Warn("state '" + st.name + "': an event needs a name and a time; skipped");
                        continue;
                    }
                    ev.name = e["name"].get<std::string>();
                    if (ev.time < 0 || ev.time > 1) {
                        r.Warn("state '" + st.name + "': event '" + ev.name +
                               "' lies outside 0..1; moved inside");
                        // Playback runs from 0 to 1, so an event left at 1.5 would never be
                        // reached; it becomes 1 and fires at the end of the cycle.
                        ev.time = std::clamp(ev.time, 0.f, 1.f);
                    }
                    st.events.push_back(std::move(ev));
                }
            // The animator walks events with an index that moves forward, so they must be in time
            // order. Events at the same time fire in file order.
            std::stable_sort(st.events.begin(), st.events.end(),
                             [](const auto& a, const auto& b) { return a.time < b.time; });
        }
        if (auto it = s.find("look"); it != s.end()) {
            if (!it->is_object())
                r.Warn("state '" + st.name + "': look must be an object");
            else {
                ReadCurve(r, *it, "tint", st.name, st.tint);
                ReadCurve(r, *it, "scale", st.name, st.scale);
                ReadCurve(r, *it, "alpha", st.name, st.alpha);
            }
        }
        // Layers are counted up to the highest one used: a single state on layer 3 gives four
        // layers, of which 0 to 2 are empty.
        c->m_layerCount = std::max(c->m_layerCount, st.layer + 1);
        c->m_states.push_back(std::move(st));
    }
    // Done after the reading loop because next may name a state listed later. The animator enters
    // next on the layer that just ended without checking again, so a link to another layer is
    // cleared here.
    for (auto& st : c->m_states)
        if (!st.next.empty()) {
            const AnimatorState* n = c->FindState(st.next);
            if (!n || n->layer != st.layer) {
                r.Warn("state '" + st.name + "': next state '" + st.next + "' is not on its layer; ignored");
                st.next.clear();
            }
        }
    // -1 marks a layer without states. Elsewhere the first state in file order wins, since later
    // ones find the slot taken.
    c->m_defaults.assign(c->m_layerCount, -1);
    for (size_t i = 0; i < c->m_states.size(); ++i)
        if (c->m_defaults[c->m_states[i].layer] < 0)
            c->m_defaults[c->m_states[i].layer] = static_cast<int>(i);
    // Replaces the default of the named state's own layer; the other layers keep their first
    // state.
    if (auto it = json.find("defaultState"); it != json.end()) {
        const AnimatorState* d = it->is_string() ? c->FindState(it->get<std::string>()) : nullptr;
        if (d)
            c->m_defaults[d->layer] = static_cast<int>(d - c->m_states.data());
        else
            r.Warn("defaultState names no state; the first state of each layer is used");
    }
    return c;
}

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const auto& s : m_states)
        if (s.name == name) return &s;
    return nullptr;
}

// Gives null for a layer out of range as well as for an empty one, so callers need a single check.
const AnimatorState* AnimatorController::DefaultState(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(m_defaults.size()) || m_defaults[layer] < 0) return nullptr;
    return &m_states[m_defaults[layer]];
}

}  // namespace engine
