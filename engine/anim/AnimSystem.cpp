#include "engine/anim/AnimSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/Engine.h"

namespace engine {

AnimSystem::~AnimSystem() {
    if (m_engine) m_engine->RemovePhaseHook(m_hook);
}

AnimSystem& AnimSystem::Of(Engine& engine) {
    AnimSystem& s = engine.Service<AnimSystem>();
    if (!s.m_engine) {
        s.m_engine = &engine;
        // After the tweens (order 0), as the frame order has it.
        s.m_hook = engine.AddPhaseHook(
            FramePhase::Animation, [&s, &engine] { s.Update(engine.time().deltaTime); }, 10);
    }
    return s;
}

AnimSystem* AnimSystem::Current() {
    Engine* e = Engine::Current();
    return e ? &Of(*e) : nullptr;
}

uint64_t AnimSystem::StampNow() const {
    return m_engine && m_engine->InFrame() ? m_engine->time().frameCount : 0;
}

bool AnimSystem::StartedThisFrame(uint64_t startFrame) const {
    return startFrame != 0 && m_engine && m_engine->InFrame() && m_engine->time().frameCount == startFrame;
}

void AnimSystem::Update(double deltaTime) {
    // Members may join or leave while others run; leavers are nulled, joiners appended.
    for (size_t i = 0; i < m_animators.size(); ++i)
        if (Animator* a = m_animators[i]) a->Advance(deltaTime);
    for (size_t i = 0; i < m_particles.size(); ++i)
        if (ParticleSystem* p = m_particles[i]) p->Advance(deltaTime);
    for (size_t i = 0; i < m_trails.size(); ++i)
        if (TrailRenderer* t = m_trails[i]) t->Advance(deltaTime);
    if (m_dirty) {
        std::erase(m_animators, nullptr);
        std::erase(m_particles, nullptr);
        std::erase(m_trails, nullptr);
        m_dirty = false;
    }
}

}  // namespace engine
