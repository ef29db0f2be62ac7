#pragma once
// Plays the states of an AnimatorController, one per layer. A non-looping
// state runs for its length (divided by the speeds) and then raises its end
// event and goes on to its next state, if it names one; timed events fire as
// the normalised time passes them, every cycle in a looping state. Events go
// to the components of the same object that are AnimatorEventReceivers and
// then to the listeners. When enabled, each layer enters its default state.
// Parameters (triggers, bools, integers, floats) are kept for callers and
// tests to read back; no transition listens to them.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
class AnimSystem;

struct AnimatorEvent {
    enum class Kind { Timed, StateEnd };
    Kind kind = Kind::Timed;
    std::string name;  // the event's name; the state's name for StateEnd
    std::string state;
    int layer = 0;
};

// A component that hears the animator events of its own object.
class AnimatorEventReceiver {
public:
    virtual ~AnimatorEventReceiver() = default;
    virtual void OnAnimatorEvent(Animator& animator, const AnimatorEvent& event) = 0;
};

class Animator : public Cloneable<Animator> {
public:
    struct PlayRecord {
        std::string state;
        int layer;
        float normalizedTime;
    };
    using Listener = std::function<void(Animator&, const AnimatorEvent&)>;

    Animator() = default;
    // A copy keeps the controller and speed, not the play state, parameters or listeners.
    Animator(const Animator& other);
    ~Animator() override;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Loads the controller at `path`; false (logged) when it cannot be loaded.
    bool SetController(const std::string& path);
    const std::shared_ptr<const AnimatorController>& controller() const { return m_controller; }

    // Starts `state` on `layer` at a normalised time. Logged and ignored while
    // the animator is disabled or inactive, without a controller, or when the
    // layer has no such state.
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
    bool HasState(const std::string& state, int layer = 0) const;

    float speed() const { return m_speed; }
    void SetSpeed(float speed);

    void SetTrigger(const std::string& name) { m_triggers.insert(name); }
    void ResetTrigger(const std::string& name) { m_triggers.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return m_triggers.count(name) > 0; }
    void SetBool(const std::string& name, bool v) { m_bools[name] = v; }
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int v) { m_ints[name] = v; }
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float v) { m_floats[name] = v; }
    float GetFloat(const std::string& name) const;

    int layerCount() const { return static_cast<int>(m_layers.size()); }
    // Empty when the layer plays nothing.
    std::string CurrentStateName(int layer = 0) const;
    bool IsInState(const std::string& state, int layer = 0) const { return CurrentStateName(layer) == state; }
    // Grows past 1 in a looping state (whole part: cycles done); 1 at the end of a finished one.
    float CurrentNormalizedTime(int layer = 0) const;
    // Seconds per cycle at the current speeds.
    float CurrentStateLength(int layer = 0) const;
    // The state's look at its current time, for front ends that draw it.
    AnimatorLook CurrentLook(int layer = 0) const;

    // `owner`, when given, is a component or object whose destruction drops the listener.
    int AddEventListener(Listener fn, const Object* owner = nullptr);
    void RemoveEventListener(int id);

    // The latest Play calls that took effect, oldest first (at most 64).
    const std::deque<PlayRecord>& Plays() const { return m_plays; }

    // One step; the animation phase calls it.
    void Advance(double deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Layer {
        const AnimatorState* state = nullptr;
        double cycle = 0;  // whole cycles done (looping states)
        double u = 0;      // normalised time within the cycle
        size_t nextEvent = 0;
        bool ended = false;
        uint64_t startFrame = 0;
        uint64_t generation = 0;
    };
    struct ListenerEntry {
        int id;
        Listener fn;
        std::weak_ptr<ObjectLife> owner;
        bool hasOwner;
    };

    void Enter(int layer, const AnimatorState* state, float normalizedTime);
    void EnterDefaults();
    void AdvanceLayer(int layer, double du);
    // False when the layer's state changed (or the animator went away) meanwhile.
    bool Raise(int layer, AnimatorEvent event);
    void Record(const PlayRecord& r);

    std::shared_ptr<const AnimatorController> m_controller;
    float m_speed = 1;
    std::vector<Layer> m_layers;
    AnimSystem* m_system = nullptr;

    std::unordered_set<std::string> m_triggers;
    std::unordered_map<std::string, bool> m_bools;
    std::unordered_map<std::string, int> m_ints;
    std::unordered_map<std::string, float> m_floats;

    std::vector<ListenerEntry> m_listeners;
    int m_nextListener = 1;
    std::deque<PlayRecord> m_plays;
};

}  // namespace engine
