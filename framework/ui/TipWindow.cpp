/*
 * Wires the close button once at creation; without that button the window is reported but still
 * made, and the back key can still close it.
 */
#include "framework/ui/TipWindow.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "framework/ui/WindowSounds.h"

void TipWindow::Awake() {
    BaseUIWindow::Awake();
    if (auto* close = _closeBtn.Get())
        close->onClick().AddListener(this, &TipWindow::OnClickCloseButton);
    else
        engine::Log::Error("TipWindow: the layout lacks its _closeBtn");
}

void TipWindow::OnClickCloseButton() {
    PlayWindowClickSound();
    CloseWithAnimation();
}
