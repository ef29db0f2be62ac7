/*
 * Connects the intro window's two buttons and the challenge-end message to its handlers for as
 * long as the window is enabled. Each listener added in OnEnable is removed in OnDisable with the
 * same object and method, so a new one needs a line in both. The close button leaves through
 * CloseWithAnimation, while the challenge button and the end message use CloseSelf.
 */
#include "contests/CashChallengeWindow.h"

#include "contests/CashChallengeController.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"

void CashChallengeWindow::OnEnable() {
    if (auto* b = _close.Get()) b->onClick().AddListener(this, &CashChallengeWindow::OnClickCloseButton);
    if (auto* b = _challenge.Get())
        b->onClick().AddListener(this, &CashChallengeWindow::OnClickChallengeButton);
    Messenger<>::AddListener<MessageDefines::OnChallengeEnd>(this, &CashChallengeWindow::OnChallengeEnd);
}

void CashChallengeWindow::OnDisable() {
    if (auto* b = _close.Get()) b->onClick().RemoveListener(this, &CashChallengeWindow::OnClickCloseButton);
    if (auto* b = _challenge.Get())
        b->onClick().RemoveListener(this, &CashChallengeWindow::OnClickChallengeButton);
    StopListening<MessageDefines::OnChallengeEnd>(this, &CashChallengeWindow::OnChallengeEnd);
}

void CashChallengeWindow::OnChallengeEnd() {
    CloseSelf();
}

void CashChallengeWindow::OnClickCloseButton() {
    AudioManager::Instance()->Play(AudioType::ClikcButton);
    CloseWithAnimation();
}

void CashChallengeWindow::OnClickChallengeButton() {
    AudioManager::Instance()->Play(AudioType::ClikcButton);
    // This window is told to close before the controller is asked for the content window.
    CloseSelf();
    CashChallengeController::Instance()->OpenContentWindow();
}
