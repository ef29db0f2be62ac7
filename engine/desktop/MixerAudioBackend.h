#pragma once
// Sound on the desktop through SDL_mixer: every voice is a mixer channel.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine::desktop {

class MixerAudioBackend : public engine::AudioBackend {
public:
    // Null when no audio device can be opened (the game then stays silent).
    static std::unique_ptr<MixerAudioBackend> Open();
    ~MixerAudioBackend() override;

    engine::VoiceId Play(const engine::AudioClipPtr& clip, const engine::VoiceSettings& settings) override;
    void Stop(engine::VoiceId voice) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void SetPaused(engine::VoiceId voice, bool paused) override;
    bool IsPlaying(engine::VoiceId voice) const override;

private:
    MixerAudioBackend() = default;
    int ChannelOf(engine::VoiceId voice) const;
    struct Loaded {
        engine::AudioClipPtr clip;  // keeps the bytes the chunk points into
        Mix_Chunk* chunk;
    };
    std::unordered_map<const engine::AudioClip*, Loaded> m_chunks;
    std::vector<engine::VoiceId> m_channelVoice;
    engine::VoiceId m_next = 1;
};

}  // namespace engine::desktop
