#pragma once
// Lets an animation decide when a sound falls: the owner sets `action`, and the animation
// event "ToPlayAudio" on the same object runs it once.
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"

class OnAniPlayAudio : public engine::Cloneable<OnAniPlayAudio>, public engine::AnimatorEventReceiver {
public:
    // Set at run time; it stays with the original.
    engine::NotCopied<std::function<void()>> action;

    // Runs `action` once, if set, and forgets it.
    void ToPlayAudio();

    void OnAnimatorEvent(engine::Animator& animator, const engine::AnimatorEvent& event) override;
};
