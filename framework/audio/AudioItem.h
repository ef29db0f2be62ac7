#pragma once
// A sound of a layout element: its own source played from the start, whatever the effects
// switch says. Layouts bind Play to a control; an animation event named "Play" on the same
// object plays it too.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "framework/audio/AudioType.h"

namespace engine {
class AudioSource;
}

class AudioItem : public engine::Cloneable<AudioItem>, public engine::AnimatorEventReceiver {
public:
    AudioType audioType = AudioType::ClikcButton;

    void Play();
    AudioType GetAudioType() const { return audioType; }
    engine::AudioSource* GetAudioSource();

    void OnAnimatorEvent(engine::Animator& animator, const engine::AnimatorEvent& event) override;

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("audioType", audioType, kAudioTypeTable);
    }

protected:
    void Awake() override;

private:
    // The source of its own object, found when it wakes.
    engine::NotCopied<engine::Ref<engine::AudioSource>> audioSource;
};
