#pragma once
// Audio of one engine: the backend every source plays through, the listener
// volume, and the sources that are live. A service: engine.Service<AudioSystem>(),
// best reached through AudioSystem::Of(engine), which sets up the silent
// backend on the engine's unscaled clock.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Engine;
class AudioSource;
class SilentAudioBackend;

class AudioSystem {
public:
    AudioSystem() = default;
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& Of(Engine& engine);
    // The current engine's system; null when no engine runs.
    static AudioSystem* Current();

    AudioBackend& backend() { return *m_backend; }
    // Replaces the backend; sounds playing on the old one stop.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The silent backend while it is in use, else null.
    SilentAudioBackend* silentBackend() { return m_silent; }

    // Seconds on the clock sounds play by (the engine's unscaled time).
    double Now() const;

    float listenerVolume() const { return m_listenerVolume; }
    void SetListenerVolume(float volume);

    void Register(AudioSource* source);
    void Unregister(AudioSource* source);

private:
    Engine* m_engine = nullptr;
    std::unique_ptr<AudioBackend> m_backend;
    SilentAudioBackend* m_silent = nullptr;
    float m_listenerVolume = 1;
    std::vector<AudioSource*> m_sources;
};

// The listener's master volume (0 to 1) on the current engine.
class AudioListener {
public:
    static float volume();
    static void SetVolume(float volume);
};

}  // namespace engine
