/*
 * While the window is enabled its close button runs CloseSelf; disabling clears the button's
 * listeners.
 */
#include "app/game/GMWindow.h"

void GMWindow::OnEnable() {
    if (auto* b = closeButton.Get())
        b->onClick().AddListener(static_cast<BaseUIWindow*>(this), &BaseUIWindow::CloseSelf);
}

void GMWindow::OnDisable() {
    if (auto* b = closeButton.Get()) b->onClick().RemoveAllListeners();
}
