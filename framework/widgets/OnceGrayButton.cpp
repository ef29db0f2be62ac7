/*
 * Switches a button and its grey mask together, and passes listener changes on to the button's
 * click event. Either reference may be unset; the steps that need it are then skipped.
 */
#include "framework/widgets/OnceGrayButton.h"

void OnceGrayButton::Enable() {
    if (button) button->SetInteractable(true);
    if (mask) mask->SetActive(false);
}

void OnceGrayButton::Disable() {
    if (button) button->SetInteractable(false);
    if (mask) mask->SetActive(true);
}

void OnceGrayButton::AddButtonListener(const Listener& listener) {
    if (button) button->onClick().AddListener(listener);
}

void OnceGrayButton::RemoveButtonListener(const Listener& listener) {
    if (button) button->onClick().RemoveListener(listener);
}

void OnceGrayButton::RemoveButtonAllListener() {
    if (button) button->onClick().RemoveAllListeners();
}
