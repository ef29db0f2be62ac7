/*
 * PlayOnce activates the object and then restarts the state on an animator that is looked up once
 * and cached; isPlayed is set even if no animator is found.
 */
#include "framework/widgets/AnimatorOncePlayer.h"

#include "engine/core/GameObject.h"

engine::Animator* AnimatorOncePlayer::animator() {
    if (!m_animator && gameObject()) m_animator = GetComponent<engine::Animator>();
    return m_animator.Get();
}

void AnimatorOncePlayer::PlayOnce(const std::string& aniState) {
    isPlayed = true;
    gameObject()->SetActive(true);
    if (engine::Animator* a = animator()) a->Play(aniState, 0, 0);
}
