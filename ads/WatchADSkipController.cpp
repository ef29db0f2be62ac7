/*
 * Runs the button that offers an ad in exchange for skipping a level. While enabled it listens for
 * clicks and for the message that switches the button on or off. A click either shows an ad, whose
 * result returns to OnAdResult and may raise OnADSkip, or opens a notice that there are no ads.
 */
#include "ads/WatchADSkipController.h"

#include "ads/AdMediationManager.h"
#include "analytics/EventLogger.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/LevelStyleManager.h"

using K = MessageDefines;
using Self = WatchADSkipController;

void WatchADSkipController::OnEnable() {
    if (auto* b = adButton.Get()) b->onClick().AddListener(this, &Self::OnClickADSkipButton);
    Messenger<bool>::AddListener<K::SwitchADSkipButton>(this, &Self::SwitchADButton);
}

// Undoes the two registrations of OnEnable; one added there needs its removal here, or it would
// stay active while the component is disabled.
void WatchADSkipController::OnDisable() {
    if (auto* b = adButton.Get()) b->onClick().RemoveListener(this, &Self::OnClickADSkipButton);
    StopListening<K::SwitchADSkipButton, bool>(this, &Self::SwitchADButton);
}

void WatchADSkipController::SwitchADButton(bool isOpen) {
    if (auto* b = adButton.Get()) b->SetEnabled(isOpen);
}

void WatchADSkipController::OnClickADSkipButton() {
    auto* catalogue = LevelStyleManager::Instance();
    // The place is named for a RollingGame only, and a missing catalogue counts as another game
    // type. The place.empty() checks below keep unnamed places out of the analytics.
    const std::string place = catalogue && catalogue->gameType == GameType::RollingGame ? HIT_LINE_PLACE : "";
    auto& events = EventLogger::Instance();
    if (!place.empty()) events.LogEventTotal("ad_place", "action", place);
    auto* ads = AdMediationManager::Instance();
    if (ads->IsCanShow()) {
        if (!place.empty()) events.LogEventTotal("watch_video_try", "action", "show");
        // The ad can outlast this page, so the callback holds a Ref and drops the result if the
        // controller is gone.
        engine::Ref<WatchADSkipController> self(this);
        ads->ShowVideo(
            [self](AdResult result, const std::string& name, const std::string& placementId,
                   const std::string& places) {
                if (auto* c = self.Get()) c->OnAdResult(result, name, placementId, places);
            },
            place);
        // Leaves before the no-ads branch, so a click leads to either the ad or the notice.
        return;
    }
    if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
        toast->UpdateWindow(LanguagesController::Instance()->GetTermTranslation("Temporarily_no_ads"));
    if (!place.empty())
        events.LogEventTotal("watch_video_try", "action", "no_ad_" + EventLogger::GetNetworkstates());
}

// Both success values count, because the facade may show an interstitial in place of a rewarded
// video. Failure, cancel and click end here without a message.
void WatchADSkipController::OnAdResult(AdResult result, const std::string&, const std::string&,
                                       const std::string&) {
    if (result != AdResult::AD_SUCCESS && result != AdResult::AD_Interstitial_SUCCESS) return;
    // With no board listening, for example after the level has been left, the success is dropped
    // without a broadcast.
    if (!Messenger<>::CheckListener(K::OnADSkip)) return;
    Messenger<>::Broadcast<K::OnADSkip>();
}
