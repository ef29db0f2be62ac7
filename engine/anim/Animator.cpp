/*
 * Moves one state per layer through normalised time and reports the events it passes. Play and
 * EnterDefaults both go through Enter, which sets a layer's starting point; Advance then turns
 * elapsed seconds into a share of the state's length, and AdvanceLayer walks that share, raising
 * events and following loops or next states. Layers hold raw pointers into the controller's
 * states, so they are rebuilt or dropped when the controller changes. Handlers run in the middle
 * of a step and may start another state or destroy the animator, so AdvanceLayer stops as soon as
 * Raise returns false.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"

namespace engine {
namespace {

constexpr size_t kPlayRecords = 64;
constexpr int kMaxCyclesPerFrame = 1000;  // a tiny looping state must not stall a frame

}  // namespace

Animator::Animator(const Animator& o)
    : Cloneable<Animator>(o), m_controller(o.m_controller), m_speed(o.m_speed) {}

Animator::~Animator() {
    if (m_system) m_system->Remove(this);
}

void Animator::OnEnable() {
    m_system = AnimSystem::Current();
    if (m_system) m_system->Add(this);
    EnterDefaults();
}

void Animator::OnDisable() {
    if (m_system) m_system->Remove(this);
    m_system = nullptr;
    m_layers.clear();  // enabled again, it starts over from the default states
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    if (isActiveAndEnabled())
        EnterDefaults();
    else
        m_layers.clear();
}

bool Animator::SetController(const std::string& path) {
    auto c = AnimatorController::Load(path);
    if (!c) return false;
    SetController(std::move(c));
    return true;
}

void Animator::EnterDefaults() {
    // Without a controller there are no layers, so the state queries give their empty answers and
    // Advance has nothing to step.
    m_layers.assign(m_controller ? m_controller->layerCount() : 0, Layer{});
    for (int i = 0; i < layerCount(); ++i)
        if (const AnimatorState* s = m_controller->DefaultState(i)) Enter(i, s, 0);
}

bool Animator::HasState(const std::string& state, int layer) const {
    const AnimatorState* s = m_controller ? m_controller->FindState(state) : nullptr;
    return s && (layer < 0 || s->layer == layer);
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    std::string where =
        "Animator on '" + (gameObject() ? name() : std::string("?")) + "': Play(\"" + state + "\")";
    if (!isActiveAndEnabled())
        return Log::Warning(where + " ignored: the animator is not active and enabled");
    if (!m_controller) return Log::Warning(where + " ignored: no controller");
    const AnimatorState* s = m_controller->FindState(state);
    if (!s || (layer >= 0 && s->layer != layer))
        return Log::Warning(where + " ignored: layer " + std::to_string(layer) + " has no such state");
    // A bad start time is replaced, not refused: NaN, infinity and -0.5 all start the state at 0.
    if (!std::isfinite(normalizedTime) || normalizedTime < 0) normalizedTime = 0;
    // Uses the state's own layer, because a negative layer argument means whichever layer the
    // state is on.
    Enter(s->layer, s, normalizedTime);
    Record({state, s->layer, normalizedTime});
}

void Animator::Record(const PlayRecord& r) {
    m_plays.push_back(r);
    if (m_plays.size() > kPlayRecords) m_plays.pop_front();
}

void Animator::Enter(int layer, const AnimatorState* state, float t) {
    if (layer < 0 || layer >= layerCount()) return;
    Layer& L = m_layers[layer];
    L.state = state;
    // Lets Raise notice that a handler restarted this layer, even with the same state.
    L.generation++;
    L.ended = false;
    // A looping state accepts times past 1: 2.25 becomes two cycles done and u 0.25. A non-looping
    // one is held at 1, so it ends on its next step.
    if (state->loop) {
        L.cycle = std::floor(t);
        L.u = t - L.cycle;
    } else {
        L.cycle = 0;
        L.u = std::min(1.f, t);
    }
    // Events before the starting point are skipped, but one exactly at it is kept for the next
    // step; otherwise an event at 0 would be lost when a state starts.
    L.nextEvent = 0;
    while (L.nextEvent < state->events.size() && state->events[L.nextEvent].time < L.u) ++L.nextEvent;
    L.startFrame = m_system ? m_system->StampNow() : 0;
}

// A speed of 0 freezes the layers. Negative and non-finite values become 0 too, so time does not
// run backwards.
void Animator::SetSpeed(float speed) {
    m_speed = std::isfinite(speed) && speed > 0 ? speed : 0;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = m_bools.find(name);
    return it != m_bools.end() && it->second;
}
int Animator::GetInteger(const std::string& name) const {
    auto it = m_ints.find(name);
    return it == m_ints.end() ? 0 : it->second;
}
float Animator::GetFloat(const std::string& name) const {
    auto it = m_floats.find(name);
    return it == m_floats.end() ? 0.f : it->second;
}

std::string Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount() || !m_layers[layer].state) return {};
    return m_layers[layer].state->name;
}

float Animator::CurrentNormalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount() || !m_layers[layer].state) return 0;
    return static_cast<float>(m_layers[layer].cycle + m_layers[layer].u);
}

// Both speeds divide the length: 3 seconds at animator speed 2 and state speed 1.5 gives 1. At a
// rate of 0 the plain length is returned, which avoids dividing by zero.
float Animator::CurrentStateLength(int layer) const {
    if (layer < 0 || layer >= layerCount() || !m_layers[layer].state) return 0;
    const AnimatorState* s = m_layers[layer].state;
    float rate = m_speed * s->speed;
    return rate > 0 ? s->length / rate : s->length;
}

AnimatorLook Animator::CurrentLook(int layer) const {
    if (layer < 0 || layer >= layerCount() || !m_layers[layer].state) return {};
    return m_layers[layer].state->LookAt(static_cast<float>(m_layers[layer].u));
}

int Animator::AddEventListener(Listener fn, const Object* owner) {
    int id = m_nextListener++;
    // hasOwner tells a listener without an owner from one whose owner has gone, since the weak
    // pointer is expired in both cases.
    m_listeners.push_back({id, std::move(fn),
                           owner ? std::weak_ptr<ObjectLife>(owner->Life()) : std::weak_ptr<ObjectLife>(),
                           owner != nullptr});
    return id;
}

void Animator::RemoveEventListener(int id) {
    std::erase_if(m_listeners, [id](const ListenerEntry& e) { return e.id == id; });
}

void Animator::Advance(double dt) {
    Ref<Animator> self(this);
    for (int i = 0; i < layerCount(); ++i) {
        Layer& L = m_layers[i];
        if (!L.state || L.ended) continue;
        double du = 0;
        // A layer entered this frame gets no time yet, but still goes through AdvanceLayer with du
        // 0 so that events at its starting point fire.
        if (!(m_system && m_system->StartedThisFrame(L.startFrame))) {
            double rate = static_cast<double>(m_speed) * L.state->speed;
            // With length 2, rate 1 and dt 0.5, du is 0.25. A looping state of length 0 keeps du 0
            // and stays where it is.
            if (L.state->length > 0)
                du = dt * rate / L.state->length;
            else if (!L.state->loop && rate > 0)
                du = 1;  // an instant state ends in its first frame
        }
        AdvanceLayer(i, du);
        if (!self) return;
    }
}

void Animator::AdvanceLayer(int i, double du) {
    for (int cycles = 0;; ++cycles) {
        const AnimatorState* s = m_layers[i].state;
        const double end = m_layers[i].u + du;
        const double upTo = std::min(end, 1.0);
        while (m_layers[i].nextEvent < s->events.size() && s->events[m_layers[i].nextEvent].time <= upTo) {
            const auto& ev = s->events[m_layers[i].nextEvent++];
            if (!Raise(i, {AnimatorEvent::Kind::Timed, ev.name, s->name, i})) return;
        }
        if (end < 1.0) {
            m_layers[i].u = end;
            return;
        }
        if (!s->loop) {
            m_layers[i].u = 1;
            m_layers[i].ended = true;
            // u and ended are set beforehand so that handlers see a finished state. If one of them
            // plays something on this layer, the next state must not be entered over it.
            if (!Raise(i, {AnimatorEvent::Kind::StateEnd, s->name, s->name, i})) return;
            if (!s->next.empty())
                if (const AnimatorState* n = m_controller->FindState(s->next)) Enter(i, n, 0);
            return;
        }
        // The rest goes to the next cycle: from u 0.75 with du 0.5, end is 1.25, the events up to
        // 1 fire, and the next pass starts at 0 with du 0.25.
        du = end - 1.0;
        Layer& L = m_layers[i];
        L.cycle += 1;
        L.u = 0;
        L.nextEvent = 0;
        if (cycles >= kMaxCyclesPerFrame) {  // skip ahead without raising the skipped cycles
            // With 2.25 left, two more cycles are counted and u becomes 0.25.
            L.cycle += std::floor(du);
            L.u = du - std::floor(du);
            while (L.nextEvent < s->events.size() && s->events[L.nextEvent].time < L.u) ++L.nextEvent;
            return;
        }
    }
}

bool Animator::Raise(int layer, AnimatorEvent event) {
    Ref<Animator> self(this);
    const uint64_t generation = m_layers[layer].generation;
    const std::string where = "animator event '" + event.name + "'";
    // Receivers are collected as Refs before the first call, because a handler may add or destroy
    // components while the event goes round.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : gameObject()->Components())
        if (dynamic_cast<AnimatorEventReceiver*>(c.get())) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        if (Component* c = r.Get()) {
            auto* receiver = dynamic_cast<AnimatorEventReceiver*>(c);
            SafeCall(where, [&] { receiver->OnAnimatorEvent(*this, event); });
        }
        if (!self) return false;
    }
    std::erase_if(m_listeners, [](const ListenerEntry& e) { return e.hasOwner && e.owner.expired(); });
    auto listeners = m_listeners;  // a snapshot: listeners may come and go meanwhile
    for (auto& l : listeners) {
        if (l.hasOwner) {
            auto life = l.owner.lock();
            if (!life || !life->alive) continue;
        }
        SafeCall(where, [&] { l.fn(*this, event); });
        if (!self) return false;
    }
    // The bounds check comes first because a handler that disables the animator empties m_layers.
    return layer < layerCount() && m_layers[layer].generation == generation;
}

}  // namespace engine
