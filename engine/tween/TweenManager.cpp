/*
 * Keeps one list of tweens per engine and steps it from a hook in the animation phase. Update
 * moves the top-level tweens and then drops the finished ones; a tween with a parent is skipped
 * and dropped, because its sequence holds and drives it. Callbacks can add or kill tweens in the
 * middle of a loop, which the copies, the index loop and m_updating allow for.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/TweenCore.h"

namespace engine {

TweenManager::~TweenManager() {
    if (m_engine) m_engine->RemovePhaseHook(m_hook);
}

TweenManager& TweenManager::Of(Engine& engine) {
    TweenManager& m = engine.Service<TweenManager>();
    if (!m.m_engine) {
        m.m_engine = &engine;
        m.m_hook = engine.AddPhaseHook(
            FramePhase::Animation,
            [&m, &engine] { m.Update(engine.time().deltaTime, engine.time().unscaledDeltaTime); }, 0);
    }
    return m;
}

TweenManager* TweenManager::Current() {
    Engine* e = Engine::Current();
    return e ? &Of(*e) : nullptr;
}

void TweenManager::Add(const std::shared_ptr<detail::TweenCore>& tween) {
    if (m_engine && m_engine->InFrame()) {
        tween->bornInFrame = true;
        tween->bornFrame = m_engine->time().frameCount;
    }
    m_tweens.push_back(tween);
}

void TweenManager::Update(double deltaTime, double unscaledDeltaTime) {
    const bool inFrame = m_engine && m_engine->InFrame();
    const uint64_t frame = m_engine ? m_engine->time().frameCount : 0;
    m_updating = true;
    // Tweens made by callbacks join the end of the list and start this frame.
    for (size_t i = 0; i < m_tweens.size(); ++i) {
        // The copy keeps the tween alive and valid if a callback's Add makes the vector
        // reallocate.
        std::shared_ptr<detail::TweenCore> t = m_tweens[i];
        if (!t->Active() || t->parent || t->paused) continue;
        double dt = t->unscaled ? unscaledDeltaTime : deltaTime;
        // A tween made in this frame gets a step of 0: it starts now, but time spent before it
        // existed is not charged to it.
        if (inFrame && t->bornInFrame && t->bornFrame == frame) dt = 0;
        t->GoTo(t->elapsed + dt);
    }
    m_updating = false;
    Compact();
}

void TweenManager::Compact() {
    std::erase_if(m_tweens,
                  [](const std::shared_ptr<detail::TweenCore>& t) { return !t->Active() || t->parent; });
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    // Tweens added by completion callbacks are not in the snapshot, so they survive this call.
    auto snapshot = m_tweens;
    for (auto& t : snapshot) {
        if (!t->Active() || t->parent) continue;
        if (complete) t->CompleteNow();
        t->Kill();
        ++n;
    }
    if (!m_updating) Compact();
    return n;
}

int TweenManager::KillTarget(const void* key, bool complete) {
    // Tweens without a target have a null key, so a null here would match them.
    if (!key) return 0;
    int n = 0;
    auto snapshot = m_tweens;
    for (auto& t : snapshot)
        if (t->Active() && !t->parent) n += t->KillTarget(key, complete);
    // Update walks the list by index, so removal waits for its own Compact.
    if (!m_updating) Compact();
    return n;
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(m_tweens.begin(), m_tweens.end(),
                                             [](const auto& t) { return t->Active() && !t->parent; }));
}

}  // namespace engine
