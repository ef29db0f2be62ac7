/*
 * Shows one of two optional pictures and passes click listeners on to a button. Switch changes
 * only the pictures and raises no click.
 */
#include "framework/widgets/ButtonSwitchController.h"

void ButtonSwitchController::Awake() {
    Button();
}

// A button set by the layout wins; otherwise the object's own is looked up and cached. With
// neither, the listener methods do nothing.
engine::Button* ButtonSwitchController::Button() {
    if (!button && gameObject()) button = GetComponent<engine::Button>();
    return button.Get();
}

void ButtonSwitchController::Switch(bool isOpen) {
    if (openImage) openImage->gameObject()->SetActive(isOpen);
    if (closeImage) closeImage->gameObject()->SetActive(!isOpen);
}

void ButtonSwitchController::AddOnClickListener(const Listener& listener) {
    if (auto* b = Button()) b->onClick().AddListener(listener);
}

void ButtonSwitchController::RemoveOnClickListener(const Listener& listener) {
    if (auto* b = Button()) b->onClick().RemoveListener(listener);
}

void ButtonSwitchController::RemoveAllOnClickListeners() {
    if (auto* b = Button()) b->onClick().RemoveAllListeners();
}
