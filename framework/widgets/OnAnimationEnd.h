#pragma once
// Relays two animation events to code: "OnEnd" runs `action` and "OnEnd2" runs `action2`,
// each once per setting.
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"

class OnAnimationEnd : public engine::Cloneable<OnAnimationEnd>, public engine::AnimatorEventReceiver {
public:
    // Set at run time; they stay with the original.
    engine::NotCopied<std::function<void()>> action;
    engine::NotCopied<std::function<void()>> action2;

    void OnEnd();
    void OnEnd2();

    void OnAnimatorEvent(engine::Animator& animator, const engine::AnimatorEvent& event) override;
};
