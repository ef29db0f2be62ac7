/*
 * Routes sounds by number to three sources, using clips held in a map that LoadAudio fills. Awake
 * settles the sources first, since LoadAudio starts or stops the music on them. Starting a sound
 * checks its switch flag, while stopping one checks none; the switch methods change the flag and
 * the stored value together. A sound without a loaded clip is looked up as null.
 */
#include "framework/audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"

void AudioManager::Awake() {
    TakeSource(m_bgAudio, BG_AUDIO_NAME, true);
    TakeSource(m_btnAudio, BTN_AUDIO_NAME, false);
    TakeSource(m_disAudio, DIS_AUDIO_NAME, true);
}

// A slot already filled by the layout or SetSources is kept. Looping is set just on a source added
// here; one found on the child keeps its own setting.
engine::AudioSource* AudioManager::TakeSource(engine::Ref<engine::AudioSource>& slot, const char* childName,
                                              bool loop) {
    if (slot) return slot.Get();
    engine::GameObject* child = gameObject()->FindChild(childName);
    if (!child) child = engine::GameObject::Create(childName, gameObject());
    engine::AudioSource* source = child->GetComponent<engine::AudioSource>();
    if (!source) {
        source = child->AddComponent<engine::AudioSource>();
        source->SetLoop(loop);
    }
    slot = source;
    return source;
}

void AudioManager::SetSources(engine::AudioSource* bg, engine::AudioSource* btn, engine::AudioSource* dis) {
    m_bgAudio = bg;
    m_btnAudio = btn;
    m_disAudio = dis;
}

void AudioManager::LoadAudio() {
    isMusicOpen = engine::PlayerPrefs::GetInt(ISMUSICOPEN, 0) == 0;
    isVoiceOpen = engine::PlayerPrefs::GetInt(ISVOICEOPEN, 0) == 0;

    // Emptied before reading, so a reload that fails leaves no clips from the earlier table.
    audioClipDict.clear();
    std::optional<std::string> text = engine::Resources::LoadText(AUDIO_CONFIG);
    std::optional<AudioModelList> list;
    if (text) list = AudioModelList::FromJson(*text, AUDIO_CONFIG);
    m_audioList = list ? std::move(*list) : AudioModelList{};

    for (const AudioModel& row : m_audioList.audioList) {
        engine::AudioClipPtr clip = engine::AudioClip::Load(row.audioPath);
        if (!clip) {
            engine::Log::Warning(std::string(AUDIO_CONFIG) + ": the clip '" + row.audioPath + "' of sound " +
                                 std::to_string(static_cast<int>(row.audioType)) + " did not load");
            // The row stays in m_audioList, so audioList() can name a sound for which GetAudioClip
            // returns null.
            continue;
        }
        audioClipDict[row.audioType] = std::move(clip);
    }

    // Comes after the flags and the map are filled, because PlayBackGround reads both.
    if (isMusicOpen)
        PlayBackGround(AudioType::Background);
    else if (auto* bg = bgAudio())
        bg->Stop();
}

engine::AudioClipPtr AudioManager::GetAudioClip(AudioType audioType) const {
    auto it = audioClipDict.find(audioType);
    return it == audioClipDict.end() ? nullptr : it->second;
}

void AudioManager::Play(AudioType audioType) {
    if (!isVoiceOpen) return;
    engine::AudioClipPtr clip = GetAudioClip(audioType);
    engine::AudioSource* source = btnAudio();
    if (clip && source) source->PlayOneShot(clip);
}

void AudioManager::PlayBackGround(AudioType audioType) {
    if (!isMusicOpen) return;
    engine::AudioSource* source = bgAudio();
    if (!source) return;
    // A sound without a clip sets null here, so the previous track is not started in its place.
    source->SetClip(GetAudioClip(audioType));
    source->Play();
}

void AudioManager::StopBackGround() {
    if (auto* source = bgAudio()) source->Stop();
}

void AudioManager::PlayDiscspinning(AudioType audioType) {
    engine::AudioSource* source = disAudio();
    if (!source) return;
    source->SetClip(GetAudioClip(audioType));
    if (isVoiceOpen) source->Play();
}

void AudioManager::StopDiscspinning() {
    if (auto* source = disAudio()) source->Stop();
}

void AudioManager::Close() {
    if (auto* source = btnAudio()) source->Stop();
}

void AudioManager::SwitchMusic() {
    if (isMusicOpen) {
        isMusicOpen = false;
        engine::PlayerPrefs::SetInt(ISMUSICOPEN, 1);
        StopBackGround();
    } else {
        // Set before the call, as PlayBackGround returns at once while the flag is false. The
        // track is Background, whichever one played before.
        isMusicOpen = true;
        engine::PlayerPrefs::SetInt(ISMUSICOPEN, 0);
        PlayBackGround(AudioType::Background);
    }
    engine::PlayerPrefs::Save();
}

void AudioManager::SwitchVoice() {
    // Affects later starts only: an effect or wheel sound already playing is not stopped here.
    isVoiceOpen = !isVoiceOpen;
    engine::PlayerPrefs::SetInt(ISVOICEOPEN, isVoiceOpen ? 0 : 1);
    engine::PlayerPrefs::Save();
}
