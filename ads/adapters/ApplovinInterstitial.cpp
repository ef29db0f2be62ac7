/*
 * Preloads and shows an interstitial through the shared SDK object, with the SDK's text messages
 * as its only source of events. ShowAds stores the callback, the hidden message leads HandleMsg to
 * Reload and Shown, and a failed preload leads to Reload with a move to the next zone. The reward
 * step of a video has no counterpart here.
 */
#include "ads/adapters/ApplovinInterstitial.h"

#include "ads/adapters/AdapterSupport.h"
#include "engine/platform/AppLovinSdk.h"

using engine::platform::AppLovinSdk;
using namespace ads_detail;

void ApplovinInterstitial::Init() {
    auto& sdk = AppLovinSdk::Instance();
    sdk.SetHasUserConsent("true");
    sdk.PreloadInterstitial(GetCurrentPlacementId());
}

void ApplovinInterstitial::RegisterGameobject(const std::string& objectName) {
    AppLovinSdk::Instance().SetUnityAdListener(objectName);
}

AdResultReason ApplovinInterstitial::CanShow(const std::string& placementId) {
    // The SDK is asked only about the current placement; another one gets its own answer, so a
    // caller can tell the two cases apart.
    if (placementId != GetCurrentPlacementId()) return AdResultReason::eIsloading_Other;
    return AppLovinSdk::Instance().HasPreloadedInterstitial(placementId) ? AdResultReason::eReady
                                                                         : AdResultReason::eIsloading;
}

void ApplovinInterstitial::ShowAds(HandleResult result, const std::string& places) {
    m_callback = std::move(result);
    AppLovinSdk::Instance().ShowInterstitial(GetCurrentPlacementId());
    CheckResetPlayCount();
    ShowPlaces = places;
}

void ApplovinInterstitial::HandleMsg(const std::string& msg) {
    auto has = [&](const char* part) { return msg.find(part) != std::string::npos; };
    if (has("DISPLAYEDINTER")) return;
    if (has("HIDDENINTER")) {
        // The reload is requested whether or not a callback is waiting, so the cycle goes on even
        // if nobody wants the result.
        Reload(false);
        if (!AdHost::Post([weak = WeakSelf(this)] {
                if (auto s = weak.lock()) s->Shown();
            }))
            Shown();
        return;
    }
    if (has("LOADEDINTER")) return;
    // Compared as a whole, unlike the substring tests above: a message with extra text around it
    // starts no reload.
    if (msg == "LOADINTERFAILED") Reload(true);
}

void ApplovinInterstitial::Shown() {
    DeliverOnce(m_callback, AdResult::AD_Interstitial_SUCCESS, GetName(), GetCurrentPlacementId(),
                ShowPlaces);
}

void ApplovinInterstitial::Reload(bool nextZone) {
    if (!AdHost::GetPoster()) return;  // no dispatcher: dropped
    AdHost::After(WaitTime(), [weak = WeakSelf(this), nextZone] {
        auto self = weak.lock();
        if (!self) return;
        // The zone is chosen when the task runs, not when it is queued, so a placement change
        // during the wait is respected.
        const std::string zone = nextZone ? self->GetNextPlacementId() : self->GetCurrentPlacementId();
        AppLovinSdk::Instance().PreloadInterstitial(zone);
        self->ReducePlayCount();
        self->CheckResetPlayCount();
    });
}
