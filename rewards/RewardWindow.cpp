/*
 * Runs the reward popup: a reward text is parsed into a kind and count, shown, and paid into a
 * wallet straight away, so confirming only refreshes the balance and closes. OnShow resets the
 * panels first; the HandleShow calls that follow arm confirm steps, open the double offer or pay.
 * rewardType and num hold the reward on show and are what a later ad result multiplies, while
 * LogState names the ad's place and helps choose the factor. Button listeners and pending confirm
 * steps last only while the window is enabled.
 */
#include "rewards/RewardWindow.h"

#include "ads/AdMediationManager.h"
#include "analytics/EventLogger.h"
#include "backend/sync/ServerGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/HandheldVibrateController.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/UIManager.h"
#include "levels/settlement/TriggerController.h"
#include "levels/tutorial/GuidanceManager.h"
#include "rewards/AchievementWindow.h"
#include "rewards/CheckedMath.h"
#include "rewards/GoldManager.h"
#include "rewards/ItemManager.h"

namespace {

// A reference that resolves to null is skipped, so a layout lacking the part can still pay; Awake
// has logged the gap.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (auto* g = go.Get()) g->SetActive(shown);
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (auto* b = button.Get()) b->gameObject()->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (auto* t = text.Get()) t->SetText(std::move(value));
}

// Into the wallets without the panel's animation; counts below 1 are refused there.
void Pay(RewardItemType type, int32_t count) {
    if (type == RewardItemType::gold) GoldManager::Instance()->AddGoldNoAnimation(count);
    if (type == RewardItemType::tipItem) ItemManager::Instance()->AddItemNoAnimation(count);
}

}  // namespace

void RewardWindow::Awake() {
    BaseUIWindow::Awake();
    if (!confirmButton || !confirmSingleButton || !adDoubleButton || !doublePanel || !item || !itemText ||
        !gold || !goldText || !titleText || !adBtnText)
        engine::Log::Error("RewardWindow: the layout lacks one of its buttons, panels or texts");
    rewardProbability = RewardProbabilityModel::Load();
}

// OnConfirm is attached here, before callers can arm steps for this showing, which is what puts
// the popup's own step first in the click.
void RewardWindow::OnEnable() {
    for (auto* b : {confirmButton.Get(), confirmSingleButton.Get()})
        if (b) b->onClick().AddListener(this, &RewardWindow::OnConfirm);
    if (auto* b = adDoubleButton.Get()) b->onClick().AddListener(this, &RewardWindow::ClickADDoubleButton);
    Messenger<UIWindowType>::AddListener<MessageDefines::OnWindowShow>(this, &RewardWindow::OnWindowShown);
}

// Removing all listeners also drops steps that were armed but never confirmed, and the map is
// cleared with them, so nothing carries over to the next showing.
void RewardWindow::OnDisable() {
    for (auto* b : {confirmButton.Get(), confirmSingleButton.Get(), adDoubleButton.Get()})
        if (b) b->onClick().RemoveAllListeners();
    m_confirmSteps.clear();
    StopListening<MessageDefines::OnWindowShow, UIWindowType>(this, &RewardWindow::OnWindowShown);
}

void RewardWindow::OnShow() {
    BaseUIWindow::OnShow();
    AudioManager::Instance()->Play(AudioType::Reward);
    // The single confirm is the default. A handler key may switch to the double panel afterwards,
    // so the window has to be shown before HandleShow is called.
    HideDoubleOffer();
    HandheldVibrateController::Instance()->Vibrate();
    SetText(titleText, LanguagesController::Instance()->GetTermTranslation("Congratulation"));
    SetText(adBtnText, "x2");
}

void RewardWindow::HandleShow(const std::string& handler) {
    // Each one-argument call resets the flag, so a reward text handed over after "OnSettlement"
    // would switch off the level-box event in OnConfirm.
    isLevelBox = false;
    if (handler.empty()) {
        CloseSelf();
    } else if (handler == "OnSettlement") {
        isLevelBox = true;
        OnSettlement();
    } else if (handler == "CloseDiscspinningWindowWhenConfirm") {
        AddConfirmStep([] { UIManager::Instance()->CloseWindow(UIWindowType::Discspinning_Page); });
    } else if (handler == "AchievementPageOnReward" || handler == "AchievementPageAllReward") {
        const bool all = handler == "AchievementPageAllReward";
        AddConfirmStep([all] {
            auto* ui = UIManager::Instance();
            // Asked at the click, since the achievement page can have closed while the popup was
            // up.
            if (!ui->GetWindowIsOpen(UIWindowType::Achievement_Page)) return;
            if (auto* tasks = ui->GetUIWindow<AchievementWindow>(UIWindowType::Achievement_Page))
                all ? tasks->AfterGetAllReward() : tasks->AfterGetOneReward();
        });
        LogState = DOUBLE_MISSION;
        // The offer opens before the reward text arrives; the doubling uses rewardType and num as
        // they stand when the video ends.
        SwitchADDoubleButton(true, 2);
    } else if (handler == "FirstEnterSpecificLevelGiveTool") {
        // One-shot, as every confirm step: the gift is recorded once.
        AddConfirmStep([] { GuidanceManager::Instance()->SaveSpecificLevelGiveTool(); });
    } else if (handler == "AwardLevelFirstFinish") {
        AddConfirmStep([] { Messenger<>::Broadcast<MessageDefines::StartPlayNextLevel>(); });
    } else if (handler == "AwardLevelFirstFinishWithAD") {
        LogState = DOUBLE_MISSION;
        SwitchADDoubleButton(true, 2);
        AddConfirmStep([] { Messenger<>::Broadcast<MessageDefines::StartPlayNextLevel>(); });
    } else {
        ShowAndPay(handler);
    }
}

void RewardWindow::HandleShow(const std::string& text, std::function<void()> callback) {
    if (text == "SetActionOnConfirm" && callback) AddConfirmStep(std::move(callback));
}

void RewardWindow::ShowAndPay(const std::string& reward) {
    // Fills rewardType and num, which the check and the payment below read.
    SetItemShow(reward);
    if (rewardType == RewardItemType::None) {
        engine::Log::Warning("RewardWindow: \"" + reward + "\" is no reward string; nothing paid");
        return;
    }
    Pay(rewardType, num);
}

// Going through the text form keeps showing and paying on one path: 30 becomes "gold_30" and is
// parsed back to gold and 30.
void RewardWindow::GiveGold(int32_t number) {
    ShowAndPay(GetRewadString(RewardItemType::gold, number, 1));
}

void RewardWindow::GiveHit(int32_t number) {
    ShowAndPay(GetRewadString(RewardItemType::tipItem, number, 1));
}

// For a text that is no reward, the kind becomes None and num 0, while the pictures and texts stay
// as they were.
void RewardWindow::SetItemShow(const std::string& reward) {
    const RewardInfo info = GetRewardInfo(reward);
    rewardType = info.type;
    num = info.num;
    if (rewardType == RewardItemType::gold) {
        SetShown(item, false);
        SetShown(gold, true);
        SetText(goldText, "x" + std::to_string(num));
    } else if (rewardType == RewardItemType::tipItem) {
        SetShown(item, true);
        SetText(itemText, "x" + std::to_string(num));
        SetShown(gold, false);
    }
}

// The first share was paid when the reward was shown, so `times` counts only the extra shares and
// `shown` the new total. With 5 gold and (9, 10), 45 more is paid and "x50" is shown.
void RewardWindow::PayMore(int32_t times, int32_t shown) {
    if (rewardType == RewardItemType::None) return;
    auto extra = rewards::CheckedMul(num, times);
    // Both products are checked before anything is paid, so an overflow can't leave a payment
    // behind whose total cannot be shown.
    if (!extra || !rewards::CheckedMul(num, shown)) {
        engine::Log::Error("RewardWindow: " + std::to_string(num) + " x " + std::to_string(shown) +
                           " does not fit a 32-bit count; the reward stays as it is");
        return;
    }
    Pay(rewardType, *extra);
    // num becomes the multiplied count, so a second call builds on it: 5 doubled twice is 10, then
    // 20.
    SetItemShow(GetRewadString(rewardType, num, shown));
}

void RewardWindow::SetDoubleReward() {
    PayMore(1, 2);
}

void RewardWindow::SetTenReward() {
    PayMore(9, 10);
}

void RewardWindow::SwitchADDoubleButton(const std::string& logState, int32_t baseMulti, bool isOpen) {
    LogState = logState;
    SwitchADDoubleButton(isOpen, baseMulti);
}

void RewardWindow::SwitchADDoubleButton(bool isOpen, int32_t baseMulti) {
    if (!isOpen || !AdMediationManager::Instance()->IsCanShow()) {
        HideDoubleOffer();
        return;
    }
    SetShown(doublePanel, true);
    SetShown(confirmSingleButton, false);
    SetText(adBtnText, "x" + std::to_string(baseMulti));
    // The player first sees only the double button.
    SetShown(confirmButton, false);
    // A delay still running from an earlier offer would bring the confirm button up before this
    // offer's CONFIRM_DELAY has passed.
    StopCoroutine(m_confirmDelay);
    m_confirmDelay = StartCoroutine(ShowConfirmLater());
}

engine::Task RewardWindow::ShowConfirmLater() {
    co_await engine::Seconds(CONFIRM_DELAY);
    SetShown(confirmButton, true);
}

// confirmButton sits inside the double panel and disappears with it, so confirmSingleButton has to
// come back or the player would have no confirm button.
void RewardWindow::HideDoubleOffer() {
    SetShown(doublePanel, false);
    SetShown(confirmSingleButton, true);
}

void RewardWindow::ClickADDoubleButton() {
    auto& events = EventLogger::Instance();
    events.LogEventTotal("ad_place", "action", LogState);
    auto* ads = AdMediationManager::Instance();
    // Asked again at the click, as the answer may have changed since the offer opened.
    if (ads->IsCanShow()) {
        events.LogEventTotal("watch_video_try", "action", "show");
        // The popup may be gone when the video ends; the reference lets the callback notice that
        // instead of using a dangling `this`.
        engine::Ref<RewardWindow> self(this);
        ads->ShowVideo(
            [self](AdResult result, const std::string& name, const std::string& placementId,
                   const std::string& places) {
                if (auto* popup = self.Get()) popup->OnAdResult(result, name, placementId, places);
            },
            LogState);
        return;
    }
    if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
        toast->UpdateWindow(LanguagesController::Instance()->GetTermTranslation("Temporarily_no_ads"));
    events.LogEventTotal("watch_video_try", "action", "no_ad_" + EventLogger::GetNetworkstates());
}

void RewardWindow::OnAdResult(AdResult result, const std::string&, const std::string&, const std::string&) {
    if (result != AdResult::AD_SUCCESS && result != AdResult::AD_Interstitial_SUCCESS) return;
    // The factor is worked out afresh from the group and LogState, so it must agree with the one
    // OnSettlement puts on the button. A factor of 10 pays 9 more shares, a factor of 2 pays 1.
    const int32_t m = IsTestGroup() && LogState == DOUBLE_REWARD ? 10 : 2;
    PayMore(m - 1, m);
    HandheldVibrateController::Instance()->Vibrate();
    HideDoubleOffer();
}

// Test groups get a fixed 5 gold and a factor of 10, the others a weighted draw and a factor of 2.
// An empty draw leaves the kind None, for which Pay does nothing.
void RewardWindow::OnSettlement() {
    int32_t multiple = 2;
    if (IsTestGroup()) {
        SetItemShow("gold_5");
        multiple = 10;
    } else {
        SetItemShow(rewardProbability.ChooseReward(engine::Random::Shared()));
    }
    Pay(rewardType, num);
    LogState = DOUBLE_REWARD;
    SwitchADDoubleButton(true, multiple);
}

void RewardWindow::OnConfirm() {
    TriggerController::Instance()->OpenAD(0);
    AudioManager::Instance()->Play(AudioType::ClickRewardButton);
    if (isLevelBox) EventLogger::Instance().LogEventTotal("level_reward", "action", "show");
    // The wallet was filled without animation when the reward was shown; only its display catches
    // up here, and nothing more is added.
    if (rewardType == RewardItemType::gold) GoldManager::Instance()->RefreshGoldAnimation();
    if (rewardType == RewardItemType::tipItem) ItemManager::Instance()->RefreshItemShow();
    CloseSelf();
}

// The id lets the wrapper find its own delegate again, so that a click on one button also takes
// the step off the other.
void RewardWindow::AddConfirmStep(std::function<void()> step) {
    const uint64_t id = ++m_nextStep;
    engine::Delegate<> once(this, [this, id, step = std::move(step)] {
        // OnConfirm has already closed the window in this click, and OnDisable may have emptied
        // the map and the buttons. The step must run even then, so only the clean-up depends on
        // the lookup.
        if (auto it = m_confirmSteps.find(id); it != m_confirmSteps.end()) {
            // Copied before the erase, because the removals below still need the delegate once its
            // map entry is gone.
            const engine::Delegate<> self = it->second;
            m_confirmSteps.erase(it);
            for (auto* b : {confirmButton.Get(), confirmSingleButton.Get()})
                if (b) b->onClick().RemoveListener(self);
        }
        // Runs after the removal, so a step that shows the popup again does not find itself still
        // armed.
        step();
    });
    m_confirmSteps.emplace(id, once);
    for (auto* b : {confirmButton.Get(), confirmSingleButton.Get()})
        if (b) b->onClick().AddListener(once);
}

// Keeps the popup above windows that open while it is enabled; the message for its own showing is
// ignored.
void RewardWindow::OnWindowShown(UIWindowType type) {
    if (type != windowType) UIManager::Instance()->TopWindow(windowType);
}

bool RewardWindow::IsTestGroup() const {
    const int32_t group = tarvolen::ServerGameData::Instance()->user().group;
    return group == 3 || group == 4;
}
