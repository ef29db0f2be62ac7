/*
 * Runs the shop's single offer, gold for a watched video. The videos left are worked out afresh
 * from the server's daily number and the stored count each time they are needed, so the row on
 * screen is never the authority. A press leads to RequestVideo and its result to OnAdResult, which
 * credits the gold, counts the video, saves and redraws, in that order.
 */
#include "rewards/shop/MallWindow.h"

#include <string>

#include "analytics/FacebookLogger.h"
#include "backend/sync/ServerGameData.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/UIManager.h"
#include "rewards/DayCountContainer.h"
#include "rewards/GoldManager.h"
#include "rewards/RewardMultiple.h"
#include "rewards/VideoOffer.h"
#include "rewards/shop/FreeGoldRules.h"

int32_t MallWindow::GetFreeGoldCount() {
    const int32_t perDay = tarvolen::ServerGameData::Instance()->data().dayFreeGoldCount;
    return rewards::FreeGoldLeft(perDay, DayCountContainer::Instance()->GetCount(FREE_GOLD_KEY));
}

// Nothing here limits the sum; a count above the daily number is harmless to GetFreeGoldCount,
// which clamps it and gives 0.
void MallWindow::AddFreeGoldCount(int32_t i) {
    auto* days = DayCountContainer::Instance();
    days->SetCount(FREE_GOLD_KEY, days->GetCount(FREE_GOLD_KEY) + i);
    if (Messenger<>::CheckListener(MessageDefines::FreeGoldTip))
        Messenger<>::Broadcast<MessageDefines::FreeGoldTip>();
}

// A multiple of 2 gives 120, and one below 1 is taken as 1, giving 60.
int32_t MallWindow::GetADRewardGold() {
    return rewards::FreeGoldReward(RewardMultiple::Get());
}

void MallWindow::Awake() {
    BaseUIWindow::Awake();
    // This reports without stopping the window, since each view is tested before use. goldText is
    // not part of the test.
    if (!closeButton || !freeGoldButton || !countText || !grayImage)
        engine::Log::Error(
            "MallWindow: the layout lacks its closeButton, freeGoldButton, countText or grayImage");
}

void MallWindow::OnEnable() {
    if (auto* b = closeButton.Get()) b->onClick().AddListener(this, &MallWindow::OnClickClose);
    if (auto* b = freeGoldButton.Get()) b->onClick().AddListener(this, &MallWindow::OnClickFreeGold);
    Messenger<>::AddListener<MessageDefines::OnNextDay>(this, &MallWindow::OnNextDay);
    m_listening = true;
    FacebookLogger::OpenShop("openShop");
}

void MallWindow::OnDisable() {
    if (auto* b = closeButton.Get()) b->onClick().RemoveListener(this, &MallWindow::OnClickClose);
    if (auto* b = freeGoldButton.Get()) b->onClick().RemoveListener(this, &MallWindow::OnClickFreeGold);
    // The flag pairs each removal with an earlier AddListener, so a disable without an enable
    // before it leaves the messenger alone.
    if (!m_listening) return;
    m_listening = false;
    StopListening<MessageDefines::OnNextDay>(this, &MallWindow::OnNextDay);
}

void MallWindow::OnShow() {
    BaseUIWindow::OnShow();
    if (auto* t = goldText.Get()) t->SetText(std::to_string(GetADRewardGold()));
    ShowRowState(GetFreeGoldCount());
}

void MallWindow::ShowRowState(int32_t left) {
    if (auto* t = countText.Get()) t->SetText(std::to_string(left));
    // The button and the exhausted view are always switched opposite ways, so the row shows one of
    // them: 2 left shows the button, 0 the countdown.
    const bool exhausted = left <= 0;
    if (auto* b = freeGoldButton.Get()) b->gameObject()->SetActive(!exhausted);
    if (auto* gray = grayImage.Get()) {
        gray->SetActive(exhausted);
        if (exhausted)
            if (auto* countdown = gray->GetComponent<NextLeftTimeController>())
                countdown->UpdateHeadText(LanguagesController::Instance()->GetTermTranslation(NEXT_TERM));
    }
}

void MallWindow::OnClickFreeGold() {
    // A row left on screen from before the day's last video (or a stale press) asks for nothing.
    if (GetFreeGoldCount() <= 0) {
        ShowRowState(0);
        return;
    }
    rewards::RequestVideo(AD_PLACE, this, [this](AdResult result) { OnAdResult(result); });
}

void MallWindow::OnAdResult(AdResult result) {
    if (!rewards::Watched(result)) return;
    // Checked again because the count can change while a video runs. With a daily number of 5 and
    // 4 watched, two requests could both start; the first to end brings the count to 5, and the
    // second stops here.
    if (GetFreeGoldCount() <= 0) {
        engine::Log::Warning("MallWindow: a video ended with no free gold left today; nothing paid");
        ShowRowState(0);
        return;
    }
    // A credit the wallet refuses (a balance at the top of its range) does not use up a video.
    if (!GoldManager::Instance()->AddGold(GetADRewardGold())) return;
    // Counted after the credit has succeeded, and before the redraw, which reads the new count:
    // with 5 a day, the third video leaves 2 on the row.
    AddFreeGoldCount(1);
    // Flushed now: an app killed before its next save must still know the video was paid.
    engine::PlayerPrefs::Save();
    ShowRowState(GetFreeGoldCount());
}

void MallWindow::OnClickClose() {
    AudioManager::Instance()->Play(AudioType::ClikcButton);
    CloseWithAnimation();
}

// Goes through the UI manager rather than redrawing here; OnShow is what sets the gold amount and
// the row for the new day.
void MallWindow::OnNextDay() {
    UIManager::Instance()->ShowWindow(UIWindowType::Mall_Page);
}
