#pragma once
// Shows its object and plays one animator state from its start (effects called from layouts).
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"

class AnimatorOncePlayer : public engine::Cloneable<AnimatorOncePlayer> {
public:
    bool isPlayed = false;

    void PlayOnce(const std::string& aniState);
    engine::Animator* animator();

protected:
    void Awake() override { animator(); }

private:
    // Its own object's animator, taken on first use.
    engine::NotCopied<engine::Ref<engine::Animator>> m_animator;
};
