/*
 * Hands typed text to the action the caller last gave to Set. The buttons are wired once at
 * creation, while the text and the action last for one showing: OnShow empties the field and
 * OnClose drops the action. Set therefore has to follow ShowWindow, which may close and reopen the
 * window first.
 */
#include "framework/ui/InputWindow.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/ui/WindowSounds.h"

void InputWindow::Awake() {
    BaseUIWindow::Awake();
    if (auto* close = _closeBtn.Get()) close->onClick().AddListener(this, &InputWindow::OnClickCloseButton);
    if (auto* confirm = _confirm.Get()) confirm->onClick().AddListener(this, &InputWindow::OnClickConfirm);
    // A missing part is only reported; the methods check each reference before using it, so the
    // rest keeps working.
    if (!_closeBtn || !_confirm || !_inputField || !_bigTitle || !_smallTitle)
        engine::Log::Error(
            "InputWindow: the layout lacks one of _closeBtn, _confirm, _inputField, _bigTitle, _smallTitle");
}

void InputWindow::Set(const std::string& bigTitle, const std::string& smallTitle,
                      std::function<void(const std::string&)> action) {
    if (auto* t = _bigTitle.Get()) t->SetText(bigTitle);
    if (auto* t = _smallTitle.Get()) t->SetText(smallTitle);
    confirmAction = std::move(action);
}

void InputWindow::OnShow() {
    BaseUIWindow::OnShow();
    if (auto* field = _inputField.Get()) field->SetText("");
}

void InputWindow::OnClickConfirm() {
    PlayWindowClickSound();
    if (!confirmAction) return;
    // A copy: the action may close this window, which forgets the original.
    auto action = confirmAction;
    action(_inputField ? _inputField->text() : std::string());
}

void InputWindow::OnClickCloseButton() {
    PlayWindowClickSound();
    CloseWithAnimation();
}

void InputWindow::OnClose() {
    BaseUIWindow::OnClose();
    confirmAction = nullptr;
}
