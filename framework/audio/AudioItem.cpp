/*
 * Plays a layout element's sound through the audio source on its own object, looked up on waking
 * and again on demand.
 */
#include "framework/audio/AudioItem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

void AudioItem::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
}

engine::AudioSource* AudioItem::GetAudioSource() {
    // Covers a call made before Awake, or a source added after it.
    if (!audioSource && gameObject()) audioSource = GetComponent<engine::AudioSource>();
    return audioSource.Get();
}

void AudioItem::Play() {
    if (auto* source = GetAudioSource()) source->Play();
}

void AudioItem::OnAnimatorEvent(engine::Animator&, const engine::AnimatorEvent& event) {
    if (event.kind == engine::AnimatorEvent::Kind::Timed && event.name == "Play") Play();
}
