/*
 * Asks a question and runs the stored action on yes only. Button listeners live from OnEnable to
 * OnDisable, in pairs, so repeated showings do not make one click count twice. Either answer
 * empties the callback, so each question needs its own HandleShow.
 */
#include "framework/ui/SureWindow.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/WindowSounds.h"

void SureWindow::Awake() {
    BaseUIWindow::Awake();
    if (!yesButton || !noButton || !text)
        engine::Log::Error("SureWindow: the layout lacks its yesButton, noButton or text");
}

void SureWindow::OnEnable() {
    if (auto* yes = yesButton.Get()) yes->onClick().AddListener(this, &SureWindow::OnClickYes);
    if (auto* no = noButton.Get()) no->onClick().AddListener(this, &SureWindow::OnClickNo);
}

void SureWindow::OnDisable() {
    if (auto* yes = yesButton.Get()) yes->onClick().RemoveAllListeners();
    if (auto* no = noButton.Get()) no->onClick().RemoveAllListeners();
}

void SureWindow::HandleShow(const std::string& handler, std::function<void()> action) {
    if (auto* t = text.Get()) t->SetText(handler);
    callback = std::move(action);
}

void SureWindow::OnClickYes() {
    PlayWindowClickSound();
    // Taken out first: the action may show this window again with a new one.
    std::function<void()> action = std::move(callback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    callback = nullptr;
    if (action) action();
    CloseSelf();
}

void SureWindow::OnClickNo() {
    PlayWindowClickSound();
    callback = nullptr;
    CloseSelf();
}
