/*
 * Turns calls on a source into voices of the shared backend, keeping just their handles and
 * working out the playing position from the system clock. Enabling registers the source with the
 * current AudioSystem, which then tells it of listener volume changes through RefreshVolumes and
 * of a new backend through Forget. From disabling on, m_system is null: Play and PlayOneShot
 * refuse, and the queries answer as if nothing sounds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& o)
    : Cloneable<AudioSource>(o),
      m_clip(o.m_clip),
      m_loop(o.m_loop),
      m_volume(o.m_volume),
      m_mute(o.m_mute),
      m_pitch(o.m_pitch) {}

AudioSource::~AudioSource() {
    StopVoices();
    if (m_system) m_system->Unregister(this);
}

void AudioSource::OnEnable() {
    m_system = AudioSystem::Current();
    if (m_system) m_system->Register(this);
}

void AudioSource::OnDisable() {
    // Must come before m_system is cleared, since the voices are stopped through its backend.
    StopVoices();
    if (m_system) m_system->Unregister(this);
    m_system = nullptr;
}

void AudioSource::Refuse(const char* what) const {
    Log::Warning("AudioSource on '" + (gameObject() ? name() : std::string("?")) + "': " + what +
                 " ignored: the source is disabled or its object inactive");
}

float AudioSource::EffectiveVolume() const {
    if (m_mute) return 0;
    return m_volume * (m_system ? m_system->listenerVolume() : 1.f);
}

// Handles are dropped even without a system, so no stale one is used later. The pause ends too,
// and the next Play starts unpaused.
void AudioSource::StopVoices() {
    if (m_system) {
        AudioBackend& b = m_system->backend();
        if (m_main) b.Stop(m_main);
        for (const auto& s : m_oneShots) b.Stop(s.voice);
    }
    m_main = 0;
    m_oneShots.clear();
    m_paused = false;
}

// Makes no backend calls, unlike StopVoices: the handles belong to the backend being replaced and
// mean nothing to the next one.
void AudioSource::Forget() {
    m_main = 0;
    m_oneShots.clear();
    m_paused = false;
}

void AudioSource::RefreshVolumes() {
    if (!m_system) return;
    AudioBackend& b = m_system->backend();
    const float v = EffectiveVolume();
    if (m_main) b.SetVolume(m_main, v);
    // Each one-shot keeps its own scale, so a source at 0.5 with a scale of 0.4 plays it at 0.2.
    for (const auto& s : m_oneShots) b.SetVolume(s.voice, v * s.volumeScale);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again leaves it playing. A different one stops the main voice but not
    // the one-shots.
    if (clip == m_clip) return;
    if (m_main && m_system) m_system->backend().Stop(m_main);
    m_main = 0;
    m_clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
}

void AudioSource::SetVolume(float volume) {
    // NaN and infinity become full volume, as clamp would let NaN through.
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
    RefreshVolumes();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    RefreshVolumes();
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = std::isfinite(pitch) ? pitch : 1.f;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !m_system) return Refuse("Play");
    AudioBackend& b = m_system->backend();
    if (m_main) b.Stop(m_main);
    m_main = 0;
    // The old main voice is already gone here, so this resumes just the paused one-shots. It also
    // has to precede the reset of m_pausedFor, which it adds to.
    if (m_paused) UnPause();
    if (!m_clip) return;
    m_main = b.Play(m_clip, {EffectiveVolume(), m_pitch, m_loop, false});
    m_mainStart = m_system->Now();
    m_pausedFor = 0;
    // Pitch and loop are frozen per Play, so that time() matches the running voice even if the
    // settings change afterwards.
    m_mainPitch = m_pitch;
    m_mainLoop = m_loop;
}

void AudioSource::Stop() {
    StopVoices();
}

void AudioSource::Pause() {
    if (m_paused || !m_system) return;
    m_paused = true;
    m_pausedAt = m_system->Now();
    AudioBackend& b = m_system->backend();
    if (m_main) b.SetPaused(m_main, true);
    for (const auto& s : m_oneShots) b.SetPaused(s.voice, true);
}

void AudioSource::UnPause() {
    if (!m_paused || !m_system) return;
    m_paused = false;
    m_pausedFor += m_system->Now() - m_pausedAt;
    AudioBackend& b = m_system->backend();
    if (m_main) b.SetPaused(m_main, false);
    for (const auto& s : m_oneShots) b.SetPaused(s.voice, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!isActiveAndEnabled() || !m_system) return Refuse("PlayOneShot");
    if (!clip) {
        Log::Warning("AudioSource on '" + name() + "': PlayOneShot was given no clip");
        return;
    }
    // A negative or non-finite scale still starts the voice, but at volume 0.
    if (!std::isfinite(volumeScale) || volumeScale < 0) volumeScale = 0;
    AudioBackend& b = m_system->backend();
    // Finished one-shots are dropped here and in playingOneShots, which keeps the list from
    // growing with every effect.
    std::erase_if(m_oneShots, [&b](const OneShot& s) { return !b.IsPlaying(s.voice); });
    VoiceId v = b.Play(clip, {EffectiveVolume() * volumeScale, m_pitch, false, true});
    if (!v) return;
    // A one-shot started during a pause is held with the others until UnPause.
    if (m_paused) b.SetPaused(v, true);
    m_oneShots.push_back({v, volumeScale});
}

int AudioSource::playingOneShots() const {
    if (!m_system) return 0;
    AudioBackend& b = m_system->backend();
    std::erase_if(m_oneShots, [&b](const OneShot& s) { return !b.IsPlaying(s.voice); });
    return static_cast<int>(m_oneShots.size());
}

bool AudioSource::isPlaying() const {
    if (!m_system || m_paused) return false;
    if (m_main && m_system->backend().IsPlaying(m_main)) return true;
    return playingOneShots() > 0;
}

float AudioSource::time() const {
    if (!m_system || !m_main || !m_clip || !m_system->backend().IsPlaying(m_main)) return 0;
    // During a pause the clock is read as of its start, because m_pausedFor grows only on UnPause.
    const double now = m_paused ? m_pausedAt : m_system->Now();
    // Started at 10 with 2 seconds paused, at 16 and pitch 1.5 this is (16 - 10 - 2) * 1.5 = 6. A
    // looping clip of 4 seconds then reads 2.
    const double played = (now - m_mainStart - m_pausedFor) * std::fabs(m_mainPitch);
    const double length = m_clip->length();
    if (length <= 0) return 0;
    return static_cast<float>(m_mainLoop ? std::fmod(played, length) : std::min(played, length));
}

}  // namespace engine
