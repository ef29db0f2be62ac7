/*
 * Holds one engine's backend and the list of enabled sources, and passes volume and backend
 * changes on to them. Of finishes the setup on first use, and Current and AudioListener go through
 * it, so they find a backend in place.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Of(Engine& engine) {
    AudioSystem& s = engine.Service<AudioSystem>();
    if (!s.m_engine) {
        s.m_engine = &engine;
        // The clock refers to the engine itself, so this backend must not be used after the engine
        // is gone.
        auto silent = std::make_unique<SilentAudioBackend>([&engine] { return engine.time().unscaledTime; });
        s.m_silent = silent.get();
        s.m_backend = std::move(silent);
    }
    return s;
}

AudioSystem* AudioSystem::Current() {
    Engine* e = Engine::Current();
    return e ? &Of(*e) : nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    // Sources drop their handles before the old backend is destroyed; a kept number could match an
    // unrelated voice of the new one.
    for (AudioSource* s : m_sources) s->Forget();
    m_backend = std::move(backend);
    m_silent = dynamic_cast<SilentAudioBackend*>(m_backend.get());
}

double AudioSystem::Now() const {
    return m_engine ? m_engine->time().unscaledTime : 0;
}

void AudioSystem::SetListenerVolume(float volume) {
    m_listenerVolume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
    for (AudioSource* s : m_sources) s->RefreshVolumes();
}

void AudioSystem::Register(AudioSource* source) {
    // A source listed twice would get every update twice, so registering again changes nothing.
    if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end()) m_sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    std::erase(m_sources, source);
}

float AudioListener::volume() {
    AudioSystem* s = AudioSystem::Current();
    return s ? s->listenerVolume() : 1.f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* s = AudioSystem::Current()) s->SetListenerVolume(volume);
}

}  // namespace engine
