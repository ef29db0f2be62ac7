#pragma once
// A particle system stand-in: it keeps the settings the game reads and
// writes, records what it was asked to do, and simulates small dots (from a
// seeded generator, so every run gives the same dots) for front ends to draw.
//
// Timeline after Play: nothing during startDelay, then emission for
// `duration` (for ever when looping). A one-shot system stays playing until
// startDelay + duration + startLifetime, when its last dots are gone, and
// then raises its stopped event. Stop ends the emission at once (isPlaying
// turns false) and the event follows when the remaining dots have died.
// The object becoming active plays the system when playOnAwake is set;
// becoming inactive stops and clears it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

class AnimSystem;
class ParticleSystem;

// A number given as a constant, a range of two constants, or a curve (or two)
// with a multiplier. The curves themselves are not simulated: their multiplier stands in.
struct MinMaxValue {
    enum class Mode { Constant, TwoConstants, Curve, TwoCurves };
    Mode mode = Mode::Constant;
    float constant = 5;
    float constantMin = 0, constantMax = 5;
    float curveMultiplier = 1;

    float Sample(Random& random) const;
};

class ParticleSystemEventReceiver {
public:
    virtual ~ParticleSystemEventReceiver() = default;
    virtual void OnParticleSystemStopped(ParticleSystem& system) = 0;
};

class ParticleSystem : public Cloneable<ParticleSystem> {
public:
    struct MainModule {
        float duration = 5;
        bool loop = true;
        float startDelay = 0;
        float startLifetime = 5;
        MinMaxValue startSpeed;
        float startSize = 1;
        Color startColor = Color::White();
        bool playOnAwake = true;
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;  // dots per second
        int burstCount = 0;       // dots at the start of each cycle
    };
    struct RendererModule {
        bool enabled = true;
        int sortingOrder = 0;
    };
    // One live dot, in world space, alpha fading over its life.
    struct Dot {
        Vector3 position;
        float size;
        Color color;
    };
    using StoppedListener = std::function<void(ParticleSystem&)>;

    ParticleSystem() = default;
    // A copy keeps the settings, not the dots, the play state, the history or the listeners.
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    MainModule& main() { return m_main; }
    const MainModule& main() const { return m_main; }
    EmissionModule& emission() { return m_emission; }
    const EmissionModule& emission() const { return m_emission; }
    RendererModule& renderer() { return m_renderer; }
    const RendererModule& renderer() const { return m_renderer; }
    // Seed of the dots; the same seed gives the same dots on every Play.
    uint32_t randomSeed() const { return m_randomSeed; }
    void SetRandomSeed(uint32_t seed) { m_randomSeed = seed; }

    void Play();
    // Ends the emission; with clear the live dots go too.
    void Stop(bool clear);
    void Stop() { Stop(false); }
    void Clear();

    bool isPlaying() const { return m_playing; }
    bool isEmitting() const;
    // Playing, or dots still alive.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    // Seconds since Play.
    float time() const { return static_cast<float>(m_time); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    bool IsVisible() const { return isActiveAndEnabled() && m_renderer.enabled; }
    std::vector<Dot> LiveDots() const;

    // Play, Stop, Stop(clear) and Clear calls in order (at most 64).
    const std::vector<std::string>& History() const { return m_history; }
    void ClearHistory() { m_history.clear(); }

    // `owner`, when given, is an object whose destruction drops the listener.
    int AddStoppedListener(StoppedListener fn, const Object* owner = nullptr);
    void RemoveStoppedListener(int id);

    // One step; the animation phase calls it.
    void Advance(double deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle {
        Vector3 position, velocity;
        float age, lifetime, size;
        Color color;
    };
    struct ListenerEntry {
        int id;
        StoppedListener fn;
        std::weak_ptr<ObjectLife> owner;
        bool hasOwner;
    };

    void Note(const char* what);
    void Emit(int count);
    void RaiseStopped();
    double EmissionEnd() const;

    MainModule m_main;
    EmissionModule m_emission;
    RendererModule m_renderer;
    uint32_t m_randomSeed = 1;

    bool m_playing = false;
    bool m_wasAlive = false;
    double m_time = 0;
    double m_emitCarry = 0;
    int m_burstCycles = 0;  // cycles whose burst has been emitted
    uint64_t m_startFrame = 0;
    Random m_random;
    std::vector<Particle> m_particles;
    AnimSystem* m_system = nullptr;

    std::vector<std::string> m_history;
    std::vector<ListenerEntry> m_listeners;
    int m_nextListener = 1;
};

}  // namespace engine
