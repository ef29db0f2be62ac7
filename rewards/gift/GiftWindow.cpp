/*
 * Offers a hint item for a watched video. The watch button requests the video, and a successful
 * result closes this window, counts the gift, restarts the offer timer and hands payment to the
 * reward popup.
 */
#include "rewards/gift/GiftWindow.h"

#include "engine/core/Log.h"
#include "framework/audio/AudioManager.h"
#include "framework/ui/UIManager.h"
#include "rewards/RewardWindow.h"
#include "rewards/VideoOffer.h"
#include "rewards/gift/GiftManager.h"

void GiftWindow::Awake() {
    BaseUIWindow::Awake();
    if (!closeButton || !watchAd)
        engine::Log::Error("GiftWindow: the layout lacks its closeButton or watchAd");
}

void GiftWindow::OnEnable() {
    if (auto* b = closeButton.Get()) b->onClick().AddListener(this, &GiftWindow::OnClickClose);
    if (auto* b = watchAd.Get()) b->onClick().AddListener(this, &GiftWindow::OnClickWatch);
}

// Mirrors OnEnable, so enabling the window again does not attach a handler twice.
void GiftWindow::OnDisable() {
    if (auto* b = closeButton.Get()) b->onClick().RemoveListener(this, &GiftWindow::OnClickClose);
    if (auto* b = watchAd.Get()) b->onClick().RemoveListener(this, &GiftWindow::OnClickWatch);
}

void GiftWindow::OnShow() {
    BaseUIWindow::OnShow();
    if (auto* d = decoration.Get()) d->SetActive(true);
}

void GiftWindow::OnClickWatch() {
    // With no video ready, RequestVideo shows the toast itself and this window stays open.
    rewards::RequestVideo("gift", this, [this](AdResult result) { OnVideoResult(result); });
}

void GiftWindow::OnVideoResult(AdResult result) {
    if (!rewards::Watched(result)) return;
    CloseSelf();
    auto* gifts = GiftManager::Instance();
    // Counted before the timer restarts, so the new round begins with this gift already recorded.
    gifts->AddGiftCount(1);
    gifts->StartGetGift();
    if (auto* popup = UIManager::Instance()->ShowWindow<RewardWindow>(UIWindowType::Reward_Page))
        popup->GiveHit(1);
}

void GiftWindow::OnClickClose() {
    AudioManager::Instance()->Play(AudioType::ClikcButton);
    CloseSelf();
}
