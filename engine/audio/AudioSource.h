#pragma once
// Plays clips on its object: one main clip (Play, Stop, Pause, loop, time)
// and any number of overlapping one-shots. Time runs on the engine's unscaled
// clock, so a time scale of 0 does not stop sounds. A source that is disabled
// or whose object is hidden stops everything and refuses to play.
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    // A copy keeps the clip and settings, not what is playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return m_clip; }
    // A different clip stops the main clip playing.
    void SetClip(AudioClipPtr clip);
    bool loop() const { return m_loop; }
    void SetLoop(bool loop);
    float volume() const { return m_volume; }
    void SetVolume(float volume);  // clamped to 0..1
    bool mute() const { return m_mute; }
    void SetMute(bool mute);
    // Playback speed; like loop, it applies from the next Play.
    float pitch() const { return m_pitch; }
    void SetPitch(float pitch);

    // The main clip from its beginning; nothing without a clip.
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // The clip once, over whatever plays, at volume × volumeScale.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);

    // Something sounds: the main clip or a one-shot, and not paused.
    bool isPlaying() const;
    bool isPaused() const { return m_paused; }
    // Seconds into the main clip; 0 when it does not play.
    float time() const;
    int playingOneShots() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    void StopVoices();
    void RefreshVolumes();
    float EffectiveVolume() const;
    void Forget();  // the backend changed under us
    void Refuse(const char* what) const;

    AudioClipPtr m_clip;
    bool m_loop = false;
    float m_volume = 1;
    bool m_mute = false;
    float m_pitch = 1;

    AudioSystem* m_system = nullptr;
    VoiceId m_main = 0;
    double m_mainStart = 0;
    double m_pausedAt = 0;
    double m_pausedFor = 0;
    float m_mainPitch = 1;
    bool m_mainLoop = false;
    bool m_paused = false;
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    mutable std::vector<OneShot> m_oneShots;
};

}  // namespace engine
