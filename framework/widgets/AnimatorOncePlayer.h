#pragma once
// Shows its object and plays one animator state from its start (effects called from layouts).
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AnimatorOncePlayer : public engine::Cloneable<AnimatorOncePlayer> {
public:
    AnimatorOncePlayer() = default;
    AnimatorOncePlayer(const AnimatorOncePlayer& other) : Cloneable(other), isPlayed(other.isPlayed) {}

    bool isPlayed = false;

    void PlayOnce(const std::string& aniState);
    engine::Animator* animator();

protected:
    void Awake() override { animator(); }

private:
    engine::Ref<engine::Animator> m_animator;
};
