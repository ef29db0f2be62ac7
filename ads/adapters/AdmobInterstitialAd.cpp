/*
 * Manages a Google interstitial that is replaced by a new SDK object after it closes or fails to
 * load. Both paths run through Replace and Create, which bind the events again and start the next
 * load.
 */
#include "ads/adapters/AdmobInterstitialAd.h"

#include "ads/adapters/AdapterSupport.h"

using engine::platform::GoogleMobileAdsSdk;
using namespace ads_detail;

void AdmobInterstitialAd::Init() {
    Create(SwitchPlacementId());
}

void AdmobInterstitialAd::Create(const std::string& placementId) {
    m_ad = GoogleMobileAdsSdk::Instance().CreateInterstitial(placementId);
    CheckResetPlayCount();
    // The handlers are bound to this one ad object and set before LoadAd, so that an early failure
    // still finds them.
    engine::platform::GoogleAdEvents events;
    events.closed = PostedTo(this, [](AdmobInterstitialAd& a) { a.OnClosed(); });
    events.failedToLoad =
        PostedTo(this, [](AdmobInterstitialAd& a, const std::string&) { a.OnFailedToLoad(); });
    m_ad->SetEvents(std::move(events));
    m_ad->LoadAd({{"game"}, {}});
    // Drops a callback left from the previous ad, so a pending result has to be delivered before
    // Create runs.
    m_callback = nullptr;
}

void AdmobInterstitialAd::Replace(const std::string& placementId) {
    // Destroy comes before the reset, while the object can still be reached; m_ad is then empty
    // until Create assigns the new one.
    if (m_ad) m_ad->Destroy();
    m_ad.reset();
    Create(placementId);
}

AdResultReason AdmobInterstitialAd::CanShow(const std::string& placementId) {
    if (placementId != GetCurrentPlacementId()) return AdResultReason::eIsloading_Other;
    return m_ad && m_ad->IsLoaded() ? AdResultReason::eReady : AdResultReason::eloadFailed;
}

void AdmobInterstitialAd::ShowAds(HandleResult result, const std::string& places) {
    m_callback = std::move(result);
    if (m_ad) m_ad->Show();
    ShowPlaces = places;
}

void AdmobInterstitialAd::OnClosed() {
    // Delivering comes first: SwitchPlacementId may change the id reported here, and Replace ends
    // by clearing m_callback.
    DeliverOnce(m_callback, AdResult::AD_Interstitial_SUCCESS, GetName(), GetCurrentPlacementId(),
                ShowPlaces);
    Replace(SwitchPlacementId());
}

void AdmobInterstitialAd::OnFailedToLoad() {
    // Waiting before the retry keeps a failing network from being asked in a tight loop. The weak
    // pointer lets the adapter die meanwhile.
    AdHost::After(WaitTime(), [weak = WeakSelf(this)] {
        if (auto self = weak.lock()) self->Replace(self->GetNextPlacementId());
    });
}
