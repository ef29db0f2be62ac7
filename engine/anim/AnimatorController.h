#pragma once
// The states an Animator plays, read from a JSON asset (format in ASSETS.md):
// per state a length, a loop flag, timed events, an optional state to go on
// to when it ends, and an optional look (tint, scale, alpha over the state)
// for front ends that draw it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {

// Value of a curve at a normalised time; keys sorted by time, linear between them.
template <class T>
struct Curve {
    struct Key {
        float time;
        T value;
    };
    std::vector<Key> keys;
    bool empty() const { return keys.empty(); }
    T Sample(float t) const;
};

struct AnimatorLook {
    std::optional<Color> tint;
    std::optional<Vector3> scale;
    std::optional<float> alpha;
};

struct AnimatorState {
    struct Event {
        std::string name;
        float time = 0;  // normalised, 0 to 1
    };
    std::string name;
    int layer = 0;
    float length = 0;  // seconds at speed 1; 0 ends in its first frame
    bool loop = false;
    float speed = 1;
    std::string next;           // entered when a non-looping state ends; empty: stays on its last frame
    std::vector<Event> events;  // by time
    Curve<Color> tint;
    Curve<Vector3> scale;
    Curve<float> alpha;

    AnimatorLook LookAt(float normalizedInCycle) const;
};

class AnimatorController {
public:
    // Loads "Animator/Button/Button" and the like through Resources; null (logged) when missing or malformed.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);
    // `source` names the asset in log lines.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::ordered_json& json,
                                                              const std::string& source);

    const std::string& name() const { return m_name; }
    int layerCount() const { return m_layerCount; }
    const AnimatorState* FindState(const std::string& name) const;
    // The state a layer enters when the animator is enabled; null for an empty layer.
    const AnimatorState* DefaultState(int layer) const;
    const std::vector<AnimatorState>& states() const { return m_states; }

private:
    std::string m_name;
    std::vector<AnimatorState> m_states;
    std::vector<int> m_defaults;  // per layer, index into m_states or -1
    int m_layerCount = 1;
};

}  // namespace engine
