#pragma once
// What plays sounds. Headless runs use SilentAudioBackend; the desktop plugs
// in a mixer that really sounds. Voices are fire-and-forget handles: a voice
// that has finished reads as not playing and ignores further calls.
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = uint64_t;  // 0: no voice

struct VoiceSettings {
    float volume = 1;  // 0 to 1, listener volume and mute already applied
    float pitch = 1;   // playback speed; 0 holds the sound
    bool loop = false;
    bool oneShot = false;  // one of possibly many overlapping effects of a source
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts the clip from its beginning; 0 when it cannot be played.
    virtual VoiceId Play(const AudioClipPtr& clip, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Started and not yet finished or stopped; a paused voice still counts.
    virtual bool IsPlaying(VoiceId voice) const = 0;
};

}  // namespace engine
