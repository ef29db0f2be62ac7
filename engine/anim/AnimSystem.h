#pragma once
// Advances the animators, particle systems and trails of one engine in its
// animation phase (after the tweens): a service, engine.Service<AnimSystem>().
// Components join it while they are enabled and active.
#include <cstdint>
#include <vector>

namespace engine {

class Engine;
class Animator;
class ParticleSystem;
class TrailRenderer;

class AnimSystem {
public:
    AnimSystem() = default;
    ~AnimSystem();
    AnimSystem(const AnimSystem&) = delete;
    AnimSystem& operator=(const AnimSystem&) = delete;

    // The system of `engine`, hooked into its frame on first use.
    static AnimSystem& Of(Engine& engine);
    // The current engine's system; null when no engine runs.
    static AnimSystem* Current();

    void Update(double deltaTime);

    // Whether something started now should wait for the next frame to advance:
    // what starts during a frame advances from the next one, as tweens do.
    bool StartedThisFrame(uint64_t startFrame) const;
    uint64_t StampNow() const;

    void Add(Animator* a) { m_animators.push_back(a); }
    void Add(ParticleSystem* p) { m_particles.push_back(p); }
    void Add(TrailRenderer* t) { m_trails.push_back(t); }
    void Remove(Animator* a) { Drop(m_animators, a); }
    void Remove(ParticleSystem* p) { Drop(m_particles, p); }
    void Remove(TrailRenderer* t) { Drop(m_trails, t); }

private:
    template <class T>
    void Drop(std::vector<T*>& v, T* item) {
        for (auto& p : v)
            if (p == item) p = nullptr;
        m_dirty = true;
    }

    Engine* m_engine = nullptr;
    int m_hook = 0;
    bool m_dirty = false;
    std::vector<Animator*> m_animators;
    std::vector<ParticleSystem*> m_particles;
    std::vector<TrailRenderer*> m_trails;
};

}  // namespace engine
