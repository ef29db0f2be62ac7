#pragma once
// The press animation of a button: "OnPointerDown" on press and "OnPointerUp" on release,
// each from its start, while the button is interactable. An object without an animator gets
// one with the shared controller "Animator/Button/Button".
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"

class ButtonAnimation : public engine::Cloneable<ButtonAnimation>,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    static constexpr const char* CONTROLLER = "Button/Button";
    static constexpr const char* STATE_DOWN = "OnPointerDown";
    static constexpr const char* STATE_UP = "OnPointerUp";

    engine::Button* button() const { return m_button.Get(); }
    engine::Animator* animator() const { return m_animator.Get(); }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

protected:
    void Awake() override;

private:
    void PlayState(const char* state);

    // Its own object's button and animator, taken when it wakes.
    engine::NotCopied<engine::Ref<engine::Button>> m_button;
    engine::NotCopied<engine::Ref<engine::Animator>> m_animator;
};
