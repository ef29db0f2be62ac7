/*
 * Simulates simple particles in the object's local space: Play resets the clock and the random
 * sequence, Advance ages, moves and emits, and LiveDots converts the result to world space for
 * drawing. Bursts and steady emission both end in Emit, which enforces the particle limit.
 * m_wasAlive remembers that a run is still owed its stopped event, whether it ends by itself
 * inside Advance or by Stop and Clear between steps. OnDisable drops that debt along with the
 * particles, so disabling raises no event.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"

namespace engine {
namespace {

constexpr size_t kHistory = 64;
constexpr float kTwoPi = 6.28318530717958647692f;

}  // namespace

float MinMaxValue::Sample(Random& random) const {
    switch (mode) {
        case Mode::Constant:
            return constant;
        case Mode::TwoConstants:
            return random.Range(std::min(constantMin, constantMax), std::max(constantMin, constantMax));
        case Mode::Curve:
        case Mode::TwoCurves:
            return curveMultiplier;
    }
    return constant;
}

ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Cloneable<ParticleSystem>(o),
      m_main(o.m_main),
      m_emission(o.m_emission),
      m_renderer(o.m_renderer),
      m_randomSeed(o.m_randomSeed) {}

ParticleSystem::~ParticleSystem() {
    if (m_system) m_system->Remove(this);
}

void ParticleSystem::OnEnable() {
    m_system = AnimSystem::Current();
    if (m_system) m_system->Add(this);
    if (m_main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    if (m_system) m_system->Remove(this);
    m_system = nullptr;
    m_playing = false;
    m_wasAlive = false;
    m_particles.clear();
}

// Keeps the latest 64 calls, dropping the oldest. Callers note themselves before any check, so
// ignored Play calls are listed too.
void ParticleSystem::Note(const char* what) {
    m_history.emplace_back(what);
    if (m_history.size() > kHistory) m_history.erase(m_history.begin());
}

void ParticleSystem::Play() {
    Note("Play");
    if (!isActiveAndEnabled()) {
        Log::Warning("ParticleSystem on '" + (gameObject() ? name() : std::string("?")) +
                     "': Play ignored while it is not active");
        return;
    }
    // Playing again during a run does not restart it.
    if (m_playing) return;
    m_playing = true;
    m_wasAlive = true;
    m_time = 0;
    m_emitCarry = 0;
    m_burstCycles = 0;
    // Seeded anew for each run, so the same seed and the same steps give the same particles.
    m_random.InitState(m_randomSeed);
    m_startFrame = m_system ? m_system->StampNow() : 0;
}

void ParticleSystem::Stop(bool clear) {
    Note(clear ? "Stop(clear)" : "Stop");
    m_playing = false;
    if (clear) m_particles.clear();
}

void ParticleSystem::Clear() {
    Note("Clear");
    m_particles.clear();
}

// Infinity for a looping system lets the comparisons and the std::min in Advance work without a
// special case.
double ParticleSystem::EmissionEnd() const {
    return m_main.loop ? std::numeric_limits<double>::infinity()
                       : static_cast<double>(m_main.startDelay) + std::max(0.f, m_main.duration);
}

bool ParticleSystem::isEmitting() const {
    return m_playing && m_emission.enabled && m_time >= m_main.startDelay && m_time < EmissionEnd();
}

void ParticleSystem::Emit(int count) {
    // Refusing lifetimes of 0 or less also keeps the division by lifetime in LiveDots valid.
    if (m_main.startLifetime <= 0) return;
    // Particles over the limit are dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < m_main.maxParticles; ++i) {
        float angle = m_random.Range(0.f, kTwoPi);
        float speed = m_main.startSpeed.Sample(m_random);
        Vector3 v(std::cos(angle) * speed, std::sin(angle) * speed, 0);
        m_particles.push_back({{}, v, 0, m_main.startLifetime, m_main.startSize, m_main.startColor});
    }
}

void ParticleSystem::Advance(double dt) {
    if (!IsAlive()) {
        if (m_wasAlive) {  // stopped and cleared since the last step
            // Cleared before the event goes out, because a handler may call Play, which sets it
            // again for the new run.
            m_wasAlive = false;
            RaiseStopped();
        }
        return;
    }
    // The frame that started the run adds no time but still goes on, so with no delay the first
    // burst appears at once.
    if (m_system && m_system->StartedThisFrame(m_startFrame)) dt = 0;
    const float step = static_cast<float>(dt);
    // Existing particles move before new ones are emitted, so a new particle is at the origin with
    // age 0 when this step ends.
    for (auto& p : m_particles) {
        p.age += step;
        p.position += p.velocity * step;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (m_playing) {
        const double prev = m_time;
        m_time += dt;
        const double delay = std::max(0.f, m_main.startDelay);
        const double cycle = std::max(0.f, m_main.duration);
        int cyclesDue = 0;
        // A burst is due at the start of each cycle: with delay 1, duration 2 and time 5.5,
        // floor(4.5 / 2) + 1 gives 3. The cap of 1e6 keeps the conversion to int in range.
        if (m_time >= delay)
            cyclesDue = (m_main.loop && cycle > 0)
                            ? static_cast<int>(std::min(1e6, std::floor((m_time - delay) / cycle) + 1))
                            : 1;
        // Catches up when a long step spans several cycles. Cycles are counted even while emission
        // is off, so turning it on later does not release the missed bursts.
        for (; m_burstCycles < cyclesDue; ++m_burstCycles)
            if (m_emission.enabled) Emit(m_emission.burstCount);
        // Just the part of the step inside the emission window counts: a step from 0.4 to 0.6 with
        // delay 0.5 emits for 0.1 seconds.
        const double from = std::max(prev, delay), to = std::min(m_time, EmissionEnd());
        if (m_emission.enabled && to > from && m_emission.rateOverTime > 0) {
            // The fraction is carried over so that low rates still emit: 2.5 gives 2 particles now
            // and leaves 0.5 for the next step.
            m_emitCarry += m_emission.rateOverTime * (to - from);
            int n = static_cast<int>(std::min(1e6, std::floor(m_emitCarry)));
            m_emitCarry -= n;
            Emit(n);
        }
        // The run lasts until the final particles have had their time: delay 1, duration 5 and
        // lifetime 2 end it at 8.
        if (!m_main.loop && m_time >= EmissionEnd() + std::max(0.f, m_main.startLifetime)) {
            m_playing = false;
            m_particles.clear();
        }
    }
    if (m_wasAlive && !IsAlive()) {
        m_wasAlive = false;
        RaiseStopped();
    }
}

std::vector<ParticleSystem::Dot> ParticleSystem::LiveDots() const {
    std::vector<Dot> dots;
    if (!gameObject()) return dots;
    const Transform& t = transform();
    // One factor for the size, taken from the x axis; the absolute value keeps mirrored objects
    // from giving negative sizes.
    const float scale = std::fabs(t.lossyScale().x);
    dots.reserve(m_particles.size());
    for (const auto& p : m_particles) {
        Color c = p.color;
        // Fades evenly with age: halfway through its life a particle has half its starting alpha.
        c.a *= 1 - p.age / p.lifetime;
        dots.push_back({t.TransformPoint(p.position), p.size * scale, c});
    }
    return dots;
}

int ParticleSystem::AddStoppedListener(StoppedListener fn, const Object* owner) {
    int id = m_nextListener++;
    m_listeners.push_back({id, std::move(fn),
                           owner ? std::weak_ptr<ObjectLife>(owner->Life()) : std::weak_ptr<ObjectLife>(),
                           owner != nullptr});
    return id;
}

void ParticleSystem::RemoveStoppedListener(int id) {
    std::erase_if(m_listeners, [id](const ListenerEntry& e) { return e.id == id; });
}

void ParticleSystem::RaiseStopped() {
    Ref<ParticleSystem> self(this);
    // Held as Refs because a handler may destroy other receivers, or this system, before their
    // turn comes.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : gameObject()->Components())
        if (dynamic_cast<ParticleSystemEventReceiver*>(c.get())) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        if (Component* c = r.Get()) {
            auto* receiver = dynamic_cast<ParticleSystemEventReceiver*>(c);
            SafeCall("a particle system's stopped event", [&] { receiver->OnParticleSystemStopped(*this); });
        }
        if (!self) return;
    }
    std::erase_if(m_listeners, [](const ListenerEntry& e) { return e.hasOwner && e.owner.expired(); });
    // Calls go through a copy, so handlers may add or remove listeners without upsetting the loop.
    // Owners are checked again just before each call, as an earlier handler may have destroyed
    // one.
    auto listeners = m_listeners;
    for (auto& l : listeners) {
        if (l.hasOwner) {
            auto life = l.owner.lock();
            if (!life || !life->alive) continue;
        }
        SafeCall("a particle system's stopped event", [&] { l.fn(*this); });
        if (!self) return;
    }
}

}  // namespace engine
