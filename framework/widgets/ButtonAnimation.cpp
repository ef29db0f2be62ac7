/*
 * Caches the object's button and animator on waking, then sends press and release through
 * PlayState, which checks the button before playing.
 */
#include "framework/widgets/ButtonAnimation.h"

#include "framework/resources/ResourceUtils.h"

void ButtonAnimation::Awake() {
    m_button = GetComponent<engine::Button>();
    m_animator = GetComponent<engine::Animator>();
    if (!m_animator) {
        engine::Animator* animator = gameObject()->AddComponent<engine::Animator>();
        // Only an animator added here gets the shared controller; one already on the object keeps
        // its own.
        animator->SetController(ResourceUtils::GetAnimatorController(CONTROLLER));
        m_animator = animator;
    }
}

void ButtonAnimation::PlayState(const char* state) {
    engine::Button* button = m_button.Get();
    // Checked at each event, so a button disabled between press and release plays no release
    // state.
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return;
    if (engine::Animator* animator = m_animator.Get()) animator->Play(state, 0, 0);
}

void ButtonAnimation::OnPointerDown(engine::PointerEventData&) {
    PlayState(STATE_DOWN);
}

void ButtonAnimation::OnPointerUp(engine::PointerEventData&) {
    PlayState(STATE_UP);
}
