/*
 * Runs one spin from the video to the payout. A watched video hides close and video, shows stop
 * and starts the wheel; stop hands the controller a callback, and that callback brings the buttons
 * back, counts the spin and opens the reward popup. canClose is false from the start of the turn
 * until the callback, which covers the back key as well as the close button.
 */
#include "rewards/wheel/DiscspinningWindow.h"

#include "engine/core/Log.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/Messenger.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowSounds.h"
#include "rewards/RewardWindow.h"
#include "rewards/VideoOffer.h"
#include "rewards/wheel/DiscspinningManager.h"
#include "rewards/wheel/WheelRules.h"

void DiscspinningWindow::Awake() {
    BaseUIWindow::Awake();
    if (!closeButton || !videoButton || !stopButton || !controller)
        engine::Log::Error(
            "DiscspinningWindow: the layout lacks one of closeButton, videoButton, stopButton, controller");
}

// Listeners are added on each enable and taken off in OnDisable, so a window that is shown again
// does not answer one click twice.
void DiscspinningWindow::OnEnable() {
    if (auto* b = closeButton.Get()) b->onClick().AddListener(this, &DiscspinningWindow::OnClickClose);
    if (auto* b = videoButton.Get()) b->onClick().AddListener(this, &DiscspinningWindow::OnClickVideo);
    if (auto* b = stopButton.Get()) b->onClick().AddListener(this, &DiscspinningWindow::OnClickStop);
    Show(stopButton.Get(), false);
}

void DiscspinningWindow::OnDisable() {
    if (auto* b = closeButton.Get()) b->onClick().RemoveListener(this, &DiscspinningWindow::OnClickClose);
    if (auto* b = videoButton.Get()) b->onClick().RemoveListener(this, &DiscspinningWindow::OnClickVideo);
    if (auto* b = stopButton.Get()) b->onClick().RemoveListener(this, &DiscspinningWindow::OnClickStop);
}

void DiscspinningWindow::Show(engine::Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

// Puts the window back to its resting state, whatever the last showing left: closable, with close
// and video offered and stop hidden.
void DiscspinningWindow::OnShow() {
    BaseUIWindow::OnShow();
    canClose = true;
    Show(stopButton.Get(), false);
    Show(closeButton.Get(), true);
    Show(videoButton.Get(), true);
    if (auto* d = decoration.Get()) d->SetActive(true);
}

void DiscspinningWindow::OnClickVideo() {
    auto* wheel = controller.Get();
    if (!wheel || wheel->FilledSlots() == 0) {
        // A wheel with no slot could never stop on a prize: no video is asked for.
        engine::Log::Warning("DiscspinningWindow: the wheel has no slot; no spin is offered");
        if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
            toast->UpdateWindow(LanguagesController::Instance()->GetTermTranslation("Wheel_unavailable"));
        return;
    }
    rewards::RequestVideo("spin", this, [this](AdResult result) { OnVideoResult(result); });
}

void DiscspinningWindow::OnVideoResult(AdResult result) {
    // An unwatched result changes nothing, so the video button stays up and the player can ask
    // again.
    if (!rewards::Watched(result)) return;
    canClose = false;
    Show(closeButton.Get(), false);
    Show(videoButton.Get(), false);
    Show(stopButton.Get(), true);
    if (auto* wheel = controller.Get()) wheel->StartRotate();
}

void DiscspinningWindow::OnClickStop() {
    AudioManager::Instance()->Play(AudioType::ClikcButton);
    // The callback runs about a second after the wheel rests, so it keeps a Ref and looks the
    // window up again then, and does nothing if Get gives null.
    engine::Ref<DiscspinningWindow> self(this);
    if (auto* wheel = controller.Get())
        wheel->StopRotate([self](const std::string& id) {
            if (auto* w = self.Get()) w->OnWheelStopped(id);
        });
    Show(stopButton.Get(), false);
}

void DiscspinningWindow::OnClickClose() {
    // Needed although the button is hidden during a spin, because the back key also lands here.
    if (!canClose) return;
    AudioManager::Instance()->Play(AudioType::ClikcButton);
    CloseSelf();
}

void DiscspinningWindow::OnWheelStopped(const std::string& itemId) {
    canClose = true;
    Show(closeButton.Get(), true);
    Show(videoButton.Get(), true);
    // False takes the wheel's offer down; it is sent only when somebody listens.
    if (Messenger<bool>::CheckListener(MessageDefines::ShowDiscspinningButton))
        Messenger<bool>::Broadcast<MessageDefines::ShowDiscspinningButton>(false);
    // The spin is counted once the wheel has rested, not when the video ends or stop is pressed.
    DiscspinningManager::Instance()->AddDiscspinningCount(1);
    if (auto* popup = UIManager::Instance()->ShowWindow<RewardWindow>(UIWindowType::Reward_Page)) {
        popup->HandleShow("CloseDiscspinningWindowWhenConfirm");
        popup->GiveGold(rewards::wheel::GoldForItem(itemId));
    }
}
