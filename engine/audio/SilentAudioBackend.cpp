/*
 * Simulates playback by arithmetic on a clock: a voice is a start time and a run length, and
 * whether it has finished is worked out when asked. Play removes finished voices and logs the new
 * one; in between they stay in the map, so the queries test Finished themselves.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <cmath>

namespace engine {
namespace {

// Bound on the play log; beyond it the oldest record goes.
constexpr size_t kRecords = 256;

}  // namespace

SilentAudioBackend::SilentAudioBackend(std::function<double()> clock) : m_clock(std::move(clock)) {}

VoiceId SilentAudioBackend::Play(const AudioClipPtr& clip, const VoiceSettings& s) {
    if (!clip) return 0;
    Prune();
    const double now = m_clock ? m_clock() : 0;
    const double pitch = std::fabs(s.pitch);
    // Negative means the voice never ends by itself, as when looping or at pitch 0. Otherwise 3
    // seconds at pitch 2 run for 1.5.
    double runs = -1;
    if (!s.loop && pitch > 0) runs = clip->length() / pitch;
    VoiceId id = m_next++;
    m_voices.emplace(id, Voice{now, 0, 0, false, runs, s.volume});
    m_played.push_back({id, clip->name(), clip->length(), s, now});
    if (m_played.size() > kRecords) m_played.erase(m_played.begin());
    return id;
}

bool SilentAudioBackend::Finished(const Voice& v) const {
    if (v.runs < 0) return false;
    const double now = v.paused ? v.pausedAt : (m_clock ? m_clock() : 0);
    // A voice started at 10 that runs 3 seconds and is paused from 11 to 15 ends at 17.
    return now - v.start - v.pausedFor >= v.runs;
}

void SilentAudioBackend::Prune() {
    std::erase_if(m_voices, [this](const auto& kv) { return Finished(kv.second); });
}

void SilentAudioBackend::Stop(VoiceId voice) {
    m_voices.erase(voice);
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    auto it = m_voices.find(voice);
    if (it != m_voices.end()) it->second.volume = volume;
}

void SilentAudioBackend::SetPaused(VoiceId voice, bool paused) {
    auto it = m_voices.find(voice);
    // Repeating the current state must do nothing: a second pause would move pausedAt and lose the
    // time already waited.
    if (it == m_voices.end() || it->second.paused == paused || Finished(it->second)) return;
    Voice& v = it->second;
    const double now = m_clock ? m_clock() : 0;
    if (paused)
        v.pausedAt = now;
    else
        v.pausedFor += now - v.pausedAt;
    v.paused = paused;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it != m_voices.end() && !Finished(it->second);
}

size_t SilentAudioBackend::ActiveVoices() const {
    size_t n = 0;
    for (const auto& [id, v] : m_voices) n += !Finished(v);
    return n;
}

float SilentAudioBackend::VolumeOf(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it != m_voices.end() && !Finished(it->second) ? it->second.volume : 0.f;
}

}  // namespace engine
