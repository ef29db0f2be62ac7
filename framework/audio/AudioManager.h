#pragma once
// Every sound of the game: the music track on one source, short effects on another and the
// prize wheel's spin sound on a third. Two switches, music and effects, are kept in the
// preference store as 0 = on, 1 = off (a missing key reads as on).
//
//   AudioManager::Instance()->Play(AudioType::ClikcButton);
//
// The sources are taken from the children "BgAudio", "BtnAudio" and "DisAudio" of the
// manager's object (a template may set them up with their own volumes); a missing one is made
// there, the music and the wheel looping. Until LoadAudio has run no clip is known and
// nothing sounds.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "framework/audio/AudioModel.h"
#include "framework/audio/AudioType.h"
#include "framework/singleton/MonoSingleton.h"

class AudioManager : public engine::Cloneable<AudioManager, tarvolen::MonoSingleton<AudioManager>> {
public:
    static constexpr const char* ISMUSICOPEN = "isOpenMusic";
    static constexpr const char* ISVOICEOPEN = "isOpenVoice";
    static constexpr const char* AUDIO_CONFIG = "Json/AudioConfig";
    static constexpr const char* BG_AUDIO_NAME = "BgAudio";
    static constexpr const char* BTN_AUDIO_NAME = "BtnAudio";
    static constexpr const char* DIS_AUDIO_NAME = "DisAudio";

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("bgAudio", m_bgAudio);
        v("btnAudio", m_btnAudio);
        v("disAudio", m_disAudio);
    }

    // Reads the switches and the sound table, loads the clips and starts the music when it is on.
    void LoadAudio();

    // The effect once, over effects still sounding; nothing while effects are off.
    void Play(AudioType audioType);
    // The track from its beginning while music is on; nothing while it is off.
    void PlayBackGround(AudioType audioType);
    void StopBackGround();
    // Always puts the clip on the wheel source; starts it only while effects are on.
    void PlayDiscspinning(AudioType audioType);
    void StopDiscspinning();
    // Stops the effects source and every effect on it.
    void Close();

    // The loaded clip, or null when the sound has none.
    engine::AudioClipPtr GetAudioClip(AudioType audioType) const;

    void SwitchMusic();
    void SwitchVoice();
    bool GetMusicIsOpen() const { return isMusicOpen; }
    bool GetVoiceIsOpen() const { return isVoiceOpen; }

    // The three sources (null only before the manager has woken up).
    engine::AudioSource* bgAudio() const { return m_bgAudio.Get(); }
    engine::AudioSource* btnAudio() const { return m_btnAudio.Get(); }
    engine::AudioSource* disAudio() const { return m_disAudio.Get(); }
    void SetSources(engine::AudioSource* bg, engine::AudioSource* btn, engine::AudioSource* dis);

    const AudioModelList& audioList() const { return m_audioList; }

protected:
    void Awake() override;

private:
    engine::AudioSource* TakeSource(engine::Ref<engine::AudioSource>& slot, const char* childName, bool loop);

    engine::Ref<engine::AudioSource> m_bgAudio;
    engine::Ref<engine::AudioSource> m_btnAudio;
    engine::Ref<engine::AudioSource> m_disAudio;
    // What LoadAudio read; a copy has loaded nothing yet.
    engine::NotCopied<std::map<AudioType, engine::AudioClipPtr>> audioClipDict;
    engine::NotCopied<AudioModelList> m_audioList;
    engine::NotCopied<bool, true> isMusicOpen;
    engine::NotCopied<bool, true> isVoiceOpen;
};
