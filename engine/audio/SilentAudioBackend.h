#pragma once
// A backend that makes no sound but keeps time: a voice plays for its clip's
// length (over the pitch) on the clock it is given, so code that waits for a
// sound to end behaves as with real audio. It records every voice it was
// asked to play, for tests and the cheat panel.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend final : public AudioBackend {
public:
    struct Record {
        VoiceId voice;
        std::string clip;
        float length;  // seconds at pitch 1
        VoiceSettings settings;
        double startTime;
    };

    // `clock` answers the current time in seconds (the engine's unscaled time).
    explicit SilentAudioBackend(std::function<double()> clock);

    VoiceId Play(const AudioClipPtr& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;

    // Every voice played, oldest first (the latest 256).
    const std::vector<Record>& Played() const { return m_played; }
    void ClearPlayed() { m_played.clear(); }
    // Voices started and not yet finished or stopped.
    size_t ActiveVoices() const;
    // The volume a voice plays at now; 0 for a voice that is not playing.
    float VolumeOf(VoiceId voice) const;

private:
    struct Voice {
        double start;
        double pausedAt = 0;
        double pausedFor = 0;
        bool paused = false;
        double runs;  // seconds of clock it lasts; negative: for ever
        float volume;
    };
    bool Finished(const Voice& v) const;
    void Prune();

    std::function<double()> m_clock;
    std::unordered_map<VoiceId, Voice> m_voices;
    std::vector<Record> m_played;
    VoiceId m_next = 1;
};

}  // namespace engine
