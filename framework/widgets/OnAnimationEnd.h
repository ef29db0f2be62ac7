#pragma once
// Relays two animation events to code: "OnEnd" runs `action` and "OnEnd2" runs `action2`,
// each once per setting.
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class OnAnimationEnd : public engine::Cloneable<OnAnimationEnd>, public engine::AnimatorEventReceiver {
public:
    OnAnimationEnd() = default;
    // Callbacks are set at run time and stay with the original.
    OnAnimationEnd(const OnAnimationEnd& other) : Cloneable(other) {}

    std::function<void()> action;
    std::function<void()> action2;

    void OnEnd();
    void OnEnd2();

    void OnAnimatorEvent(engine::Animator& animator, const engine::AnimatorEvent& event) override;
};
