/*
 * Plays clips on a fixed set of SDL_mixer channels and hands out voice ids for them. Play decodes
 * a clip on first use, keeps the chunk for later plays and records the new id against the channel
 * it got. The other calls look the id up in that table, so an id whose channel was since given to
 * another sound is not found and has no effect.
 */
#include "engine/desktop/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::desktop {

static constexpr int kChannels = 32;

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Log::Warning(std::string("no sound: ") + Mix_GetError());
        // Undoes the audio init above, since no backend will exist to do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    auto backend = std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
    backend->m_channelVoice.assign(kChannels, 0);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Channels stop before their chunks are freed, and the chunks go before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [k, v] : m_chunks) Mix_FreeChunk(v.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::ChannelOf(engine::VoiceId voice) const {
    // 0 marks an unused channel in the table, so searching for it would match one.
    if (voice == 0) return -1;
    for (size_t i = 0; i < m_channelVoice.size(); ++i)
        if (m_channelVoice[i] == voice) return static_cast<int>(i);
    return -1;
}

engine::VoiceId MixerAudioBackend::Play(const engine::AudioClipPtr& clip,
                                        const engine::VoiceSettings& settings) {
    if (!clip || clip->bytes().empty()) return 0;
    auto it = m_chunks.find(clip.get());
    if (it == m_chunks.end()) {
        SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes().data(), static_cast<int>(clip->bytes().size()));
        // The 1 makes SDL_mixer close rw, whether or not decoding succeeds.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            engine::Log::Warning("sound '" + clip->name() + "' could not be decoded: " + Mix_GetError());
            return 0;
        }
        it = m_chunks.emplace(clip.get(), Loaded{clip, chunk}).first;
    }
    // -1 picks a free channel and fails when all are busy; the new sound is then dropped and 0
    // returned.
    int channel = Mix_PlayChannel(-1, it->second.chunk, settings.loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;
    // Set on every play, as a channel keeps the volume of its previous sound. A volume of 0.5
    // gives 64 of 128.
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(settings.volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    engine::VoiceId id = m_next++;
    m_channelVoice[static_cast<size_t>(channel)] = id;
    return id;
}

void MixerAudioBackend::Stop(engine::VoiceId voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    m_channelVoice[static_cast<size_t>(ch)] = 0;
}

void MixerAudioBackend::SetVolume(engine::VoiceId voice, float volume) {
    int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::SetPaused(engine::VoiceId voice, bool paused) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    if (paused)
        Mix_Pause(ch);
    else
        Mix_Resume(ch);
}

bool MixerAudioBackend::IsPlaying(engine::VoiceId voice) const {
    int ch = ChannelOf(voice);
    // A finished voice keeps its table entry until the channel is reused, so the mixer has to be
    // asked. Paused voices count as playing.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace engine::desktop
