/*
 * Shows the sign-in status and carries a press through to the reward. UpdateWindow draws the days
 * once receiveNetInfo is 1; before that it asks for the status and closes. Both the day and the
 * video button lead to SendSignFinish, which works out the type from the shared statuses and isAD.
 * The answer arrives in OnSignReply, which pays and updates the statuses, or in OnSignFailed,
 * which keeps a watched video for another report. UpdateSignInfo is the separate path that
 * refreshes the statuses through OnSignStatus.
 */
#include "rewards/sign/SignWindow.h"

#include <nlohmann/json.hpp>

#include "ads/AdMediationManager.h"
#include "analytics/EventLogger.h"
#include "backend/api/Client.h"
#include "backend/sync/NetLinkManager.h"
#include "backend/sync/ServerGameData.h"
#include "engine/core/Log.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/json/JsonText.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/LoadingWaitWindow.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowSounds.h"
#include "rewards/RewardMultiple.h"
#include "rewards/sign/SignManager.h"

using tarvolen::ordered_json;
using tarvolen::Network::CheckInOutput;
using tarvolen::Network::Client;
using tarvolen::Network::NetworkError;
namespace jr = tarvolen::json_read;

namespace {

SignManager& Manager() {
    return *SignManager::Instance();
}

std::string UserId() {
    return tarvolen::ServerGameData::Instance()->user().UserID;
}

// "code" and "data"."user_data" of a sign-in reply; the code is 0 for a reply that is unreadable.
struct SignReply {
    int32_t code = 0;
    // Points into `json` below, so it is good just as long as this reply lives; a copied SignReply
    // would still point into the original.
    const ordered_json* user = nullptr;
    std::optional<ordered_json> json;
};

// Leaves `code` at 0 and `user` null for whatever can't be read, so callers need no separate error
// path: they test for a code above 0, and Field gives nothing without a user.
SignReply ReadReply(const std::string& text) {
    SignReply r;
    r.json = tarvolen::ParseJson(text);
    if (!r.json || !r.json->is_object()) {
        engine::Log::Warning("SignWindow: the sign-in reply is not a JSON object");
        return r;
    }
    r.code = jr::IntOrText(jr::Member(*r.json, "code")).value_or(0);
    if (const ordered_json* data = jr::Member(*r.json, "data"))
        if (const ordered_json* user = jr::Member(*data, "user_data"); user && user->is_object())
            r.user = user;
    return r;
}

std::optional<int32_t> Field(const SignReply& r, const char* key) {
    return r.user ? jr::IntOrText(jr::Member(*r.user, key)) : std::nullopt;
}

}  // namespace

void SignWindow::Awake() {
    BaseUIWindow::Awake();
    if (buttonList.size() != static_cast<size_t>(sign::kDays) || !adButton || !timeButton || !closeButton)
        engine::Log::Error(
            "SignWindow: the layout lacks its seven day buttons, adButton, timeButton or closeButton");
}

// Null for a day outside the cycle, a list shorter than seven or an unset slot. Awake merely logs
// an incomplete layout, so callers have to check the result.
SignButton* SignWindow::Day(int32_t index) const {
    if (!sign::IsDay(index) || static_cast<size_t>(index) >= buttonList.size()) return nullptr;
    return buttonList[static_cast<size_t>(index)].Get();
}

// Binds the press to today's button alone and makes the others not interactable. With a day count
// outside the cycle no day is bound, while the video and close buttons still work.
void SignWindow::OnEnable() {
    const int32_t today = Manager().allSignCount();
    for (int32_t i = 0; i < static_cast<int32_t>(buttonList.size()); ++i)
        if (SignButton* day = buttonList[static_cast<size_t>(i)].Get())
            if (auto* b = day->btn.Get()) b->SetInteractable(i == today);
    if (SignButton* day = Day(today))
        if (auto* b = day->btn.Get()) {
            b->onClick().AddListener(this, &SignWindow::OnClickDay);
            // Remembered because the day count can change while the window is open; OnDisable
            // could not find the right button again from allSignCount.
            m_boundDay = b;
        }
    if (SignButtonEx* ad = adButton.Get())
        if (auto* b = ad->button()) b->onClick().AddListener(this, &SignWindow::OnClickVideo);
    if (auto* b = closeButton.Get()) b->onClick().AddListener(this, &SignWindow::OnClickClose);
    Messenger<>::AddListener<MessageDefines::OnNextDay>(this, &SignWindow::UpdateSignInfo);
}

void SignWindow::OnDisable() {
    if (auto* b = m_boundDay.Get()) b->onClick().RemoveListener(this, &SignWindow::OnClickDay);
    m_boundDay = nullptr;
    if (SignButtonEx* ad = adButton.Get())
        if (auto* b = ad->button()) b->onClick().RemoveListener(this, &SignWindow::OnClickVideo);
    if (auto* b = closeButton.Get()) b->onClick().RemoveListener(this, &SignWindow::OnClickClose);
    StopListening<MessageDefines::OnNextDay>(this, &SignWindow::UpdateSignInfo);
}

void SignWindow::OnShow() {
    BaseUIWindow::OnShow();
    EventLogger::Instance().LogEventTotal("sign_window", "action", "show");
    UpdateWindow();
}

void SignWindow::OpenWait() {
    if (auto* wait = UIManager::Instance()->ShowWindow<LoadingWaitWindow>(UIWindowType::Loadingwait_Page))
        wait->SetNetOverTimeTip();
}

void SignWindow::CloseWait() {
    UIManager* ui = UIManager::Instance();
    // Lets callers close without knowing whether a wait window was opened.
    if (!ui->GetWindowIsOpen(UIWindowType::Loadingwait_Page)) return;
    if (auto* wait = ui->GetUIWindow<LoadingWaitWindow>(UIWindowType::Loadingwait_Page))
        wait->ClearOnCloseAction();
    ui->CloseWindow(UIWindowType::Loadingwait_Page);
}

void SignWindow::ShowToast(const char* term) {
    if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
        toast->UpdateWindow(LanguagesController::Instance()->GetTermTranslation(term));
}

// Redraws the whole window from the shared statuses, so it can be called again after each change
// to them. Callers that have just received the status must set receiveNetInfo to 1 first, or this
// sends another request and closes the window.
void SignWindow::UpdateWindow() {
    SignManager& m = Manager();
    if (m.receiveNetInfo() != 1) {
        OpenWait();
        NetLinkManager::Instance()->NetToSignQuest();
        CloseSelf();
        return;
    }
    CloseWait();
    const int32_t count = m.allSignCount();
    if (!sign::IsDay(count))
        engine::Log::Warning("SignWindow: the server's day count " + std::to_string(count) +
                             " is outside the seven days; no day is today's");
    for (int32_t i = 0; i < static_cast<int32_t>(buttonList.size()); ++i) {
        SignButton* day = buttonList[static_cast<size_t>(i)].Get();
        if (!day) continue;
        const sign::DayLook look = sign::DrawDay(i, count, m.currCanSign());
        const engine::SpritePtr& sprite = look.sprite == sign::DaySprite::Pink   ? pink
                                          : look.sprite == sign::DaySprite::Blue ? blue
                                                                                 : purple;
        day->Inint(i, look.finished, look.isCurr, sprite,
                   look.signedColour ? signedTextColor : normalTextColor, look.goldAlpha, look.needLightBg);
    }
    SignButtonEx* ad = adButton.Get();
    // The range check guards the table index below as well as the label.
    if (ad && sign::IsDay(count))
        if (auto* text = ad->text.Get()) {
            const sign::Reward r =
                sign::GetRewardFromConfig("", sign::kAdReward[count], RewardMultiple::Get());
            // The video table holds gold alone, so the larger of the two is the gold: day 6 with
            // multiple 2 reads "+300".
            text->SetText("+" + std::to_string(std::max(r.gold, r.hit)));
        }
    // A video still waiting for its report holds the countdown back, because the video button is
    // the way to send that report again.
    const bool countdown = sign::ShowsCountdown(m.currCanSign(), m.currCanAd()) && !m_videoAwaitingReport;
    if (auto* time = timeButton.Get()) time->ChangeButtonState(countdown);
    if (ad) ad->gameObject()->SetActive(!countdown);
    if (auto* d = decoration.Get()) d->SetActive(true);
}

// Status 1 sends the sign-in and -1, still unknown, shows the network tip; another value, such as
// the 2 set after signing, sends nothing. Without the server's status the press just fetches it,
// and the player has to press again.
void SignWindow::OnClickDay() {
    SignManager& m = Manager();
    if (m.receiveNetInfo() != 1) {
        OpenWait();
        UpdateSignInfo();
        return;
    }
    // Must come before SendSignFinish, which would otherwise reuse the value left by an earlier
    // video press and could send a video type.
    isAD = false;
    EventLogger::Instance().LogEventTotal("sign_reward_try", "action", "show");
    if (m.currCanSign() == 1) {
        PlayWindowClickSound();
        SendSignFinish();
    } else if (m.currCanSign() == -1) {
        PlayWindowClickSound();
        ShowToast("Net_tip");
    }
}

void SignWindow::OnClickVideo() {
    if (Manager().receiveNetInfo() != 1) {
        OpenWait();
        UpdateSignInfo();
        return;
    }
    isAD = true;
    EventLogger& events = EventLogger::Instance();
    events.LogEventTotal("ad_place", "action", "sign");
    if (m_videoAwaitingReport) {
        // The video was watched; only its report failed.
        SendSignFinish();
        return;
    }
    AdMediationManager* ads = AdMediationManager::Instance();
    if (ads->IsCanShow()) {
        events.LogEventTotal("watch_video_try", "action", "show");
        // The callback holds a Ref and tests it, since the result may come back when the window no
        // longer exists.
        ads->ShowVideo(
            [self = engine::Ref<SignWindow>(this)](AdResult r, const std::string& n, const std::string& p,
                                                   const std::string& pl) {
                if (SignWindow* w = self.Get()) w->OnVideoResult(r, n, p, pl);
            },
            "sign");
    } else {
        ShowToast("Temporarily_no_ads");
        events.LogEventTotal("watch_video_try", "action", "no_ad_" + EventLogger::GetNetworkstates());
    }
}

void SignWindow::OnVideoResult(AdResult result, const std::string&, const std::string&, const std::string&) {
    // Other results leave the statuses and flags as they were, so the player can press the video
    // button again.
    if (result != AdResult::AD_SUCCESS && result != AdResult::AD_Interstitial_SUCCESS) return;
    if (SignButtonEx* ad = adButton.Get()) ad->ChangeButtonState(false);
    // Set before sending, so that a failed request finds the flag and the next press reports again
    // without a second video.
    m_videoAwaitingReport = true;
    // Set again because a press on the day button may have cleared it since the video was started.
    isAD = true;
    SendSignFinish();
}

void SignWindow::SendSignFinish() {
    SignManager& m = Manager();
    // A video press with currCanSign 1 and currCanAd 0 gives type 2; with currCanSign 2 it gives
    // type 1. A day press gives type 0.
    const int32_t type = sign::SignType(m.currCanSign(), m.currCanAd(), isAD);
    if (!sign::CanSend(m.currCanSign(), m.currCanAd())) return;
    OpenWait();
    // Kept for the reply, which pays by the type that was sent; the statuses may have changed by
    // then and would give another type.
    m_sentType = type;
    engine::Ref<SignWindow> self(this);
    Client::SendSignFinish(
        UserId(), type,
        [self](const CheckInOutput& out) {
            if (SignWindow* w = self.Get()) w->OnSignReply(out.output);
        },
        [self](const NetworkError&) {
            if (SignWindow* w = self.Get()) w->OnSignFailed();
        });
}

void SignWindow::UpdateSignInfo() {
    engine::Ref<SignWindow> self(this);
    Client::SignQuest(
        UserId(),
        [self](const CheckInOutput& out) {
            if (SignWindow* w = self.Get()) w->OnSignStatus(out.output);
        },
        nullptr);
}

void SignWindow::OnSignStatus(const std::string& text) {
    const SignReply r = ReadReply(text);
    if (r.code <= 0) return;
    const auto status = Field(r, "status"), days = Field(r, "signDays"), ad = Field(r, "signAdStatus");
    // Checked before anything is written, so an incomplete reply can't leave the three statuses
    // half updated.
    if (!status || !days || !ad) {
        engine::Log::Warning(
            "SignWindow: the sign-in status lacks \"status\", \"signDays\" or \"signAdStatus\"");
        return;
    }
    SignManager& m = Manager();
    m.currCanSign() = *status;
    m.allSignCount() = *days;
    m.currCanAd() = *ad;
    if (r.user)
        if (auto t = jr::Int64(jr::Member(*r.user, "serverTime"));
            t && *t >= 1 && *t <= NetLinkManager::kLatestServerTime)
            tarvolen::ServerGameData::Instance()->SetServerTime(*t);
    // Has to come after the statuses and before UpdateWindow, which takes 1 as leave to draw from
    // them.
    m.receiveNetInfo() = 1;
    if (IsOpen()) UpdateWindow();
    // UpdateWindow already closes the wait window when it runs; this covers a reply that arrives
    // while this window is closed.
    CloseWait();
}

// Success needs both a code above 0 and a status of 1. Whatever the answer, the window closes at
// the end; a refusal changes neither the statuses nor the day count.
void SignWindow::OnSignReply(const std::string& text) {
    CloseWait();
    const SignReply r = ReadReply(text);
    SignManager& m = Manager();
    if (r.code > 0 && Field(r, "status") == 1) {
        // The day is read before the reply's signDays can replace the count, so the reward and the
        // finished mark belong to the day that was signed.
        const int32_t i = m.allSignCount();
        const int32_t type = m_sentType;
        if (auto pay = sign::PayFor(type, i, RewardMultiple::Get()))
            GiveReward(pay->gold, pay->hit);
        else
            engine::Log::Warning("SignWindow: day " + std::to_string(i) +
                                 " is outside the seven days; nothing is paid");
        SignButton* day = Day(i);
        if (type != 0) {
            // Types 1 and 2 both leave nothing open today: after type 1 the plain sign-in was
            // already used, and type 2 uses both at once.
            m.currCanSign() = 2;
            m.currCanAd() = 1;
            m_videoAwaitingReport = false;
            if (day) day->SetFinish(purple, signedTextColor);
            if (auto days = Field(r, "signDays")) m.allSignCount() = *days;
            UpdateWindow();
            // Clears the badge at once instead of leaving it until the next CheckBadge.
            if (Messenger<bool>::CheckListener(MessageDefines::ShowSignNewIcon))
                Messenger<bool>::Broadcast<MessageDefines::ShowSignNewIcon>(false);
        } else {
            // currCanAd stays as it was, so after a plain sign-in the video can still be open and
            // the redraw keeps its button.
            m.currCanSign() = 2;
            if (day) day->SetFinish(purple, signedTextColor);
            EventLogger::Instance().LogEventTotal("sign_reward", "action", "show");
            // Stores today's date, which makes a later local guess on the same UTC day answer no.
            m.SaveSignData(true);
            UpdateWindow();
        }
    } else {
        // The server answered and refused: there is nothing left to report.
        m_videoAwaitingReport = false;
    }
    CloseWithAnimation();
}

// The statuses are untouched, so the next press works out the same type. The video button,
// switched off by OnVideoResult, is switched back on for a watched video that is still unreported.
void SignWindow::OnSignFailed() {
    CloseWait();
    ShowToast("Net_tip");
    if (m_videoAwaitingReport)
        if (SignButtonEx* ad = adButton.Get()) ad->ChangeButtonState(true);
    CloseWithAnimation();
}

// The popup takes one reward at a time, so gold comes first and hit follows on confirm: 250 and 2
// show "gold_250", then "hit_2".
void SignWindow::GiveReward(int32_t gold, int32_t hit) {
    BaseUIWindow* popup = UIManager::Instance()->ShowWindow(UIWindowType::Reward_Page);
    if (!popup) return;
    if (gold > 0) {
        popup->HandleShow("gold_" + std::to_string(gold));
        if (hit > 0)
            popup->HandleShow("SetActionOnConfirm", [hit] {
                // The popup is looked up afresh and the lambda captures just the number, so it
                // depends neither on the earlier pointer nor on this window, which is closing by
                // then.
                if (BaseUIWindow* again = UIManager::Instance()->ShowWindow(UIWindowType::Reward_Page))
                    again->HandleShow("hit_" + std::to_string(hit));
            });
    } else if (hit > 0) {
        popup->HandleShow("hit_" + std::to_string(hit));
    }
}

void SignWindow::OnClickClose() {
    PlayWindowClickSound();
    CloseWithAnimation();
}
