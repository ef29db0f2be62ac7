/*
 * Runs an interstitial through a cycle of single-use ad objects: Init creates and loads one,
 * ShowAds shows it and keeps the callback, and the close event delivers the result and calls
 * Reload. A failed load joins the same path with m_reload set, which makes the following Init move
 * to the next placement.
 */
#include "ads/adapters/FacebookInterstitial.h"

#include "ads/adapters/AdapterSupport.h"

using engine::platform::AudienceNetworkSdk;
using namespace ads_detail;

void FacebookInterstitial::Init() {
    std::string placement;
    if (m_reload) {
        m_reload = false;
        placement = GetNextPlacementId();
    } else {
        placement = SwitchPlacementId();
    }
    // The new object holds nothing yet; CanShow answers eIsloading until its loaded event arrives.
    m_loaded = false;
    m_ad = AudienceNetworkSdk::Instance().CreateInterstitialAd(placement);
    m_ad->Register(AdHost::ObjectName());
    engine::platform::FanAdEvents events;
    events.loaded = DirectTo(this, [](FacebookInterstitial& a) { a.m_loaded = true; });
    events.failedToLoad = DirectTo(this, [](FacebookInterstitial& a, const std::string&) {
        a.m_reload = true;
        a.Reload();
    });
    events.closed = DirectTo(this, [](FacebookInterstitial& a) {
        DeliverOnce(a.m_callback, AdResult::AD_Interstitial_SUCCESS, a.GetName(), a.GetCurrentPlacementId(),
                    a.ShowPlaces);
        a.Reload();
    });
    m_ad->SetEvents(std::move(events));
    m_ad->LoadAd();
}

AdResultReason FacebookInterstitial::CanShow(const std::string& placementId) {
    if (placementId != GetCurrentPlacementId()) return AdResultReason::eIsloading_Other;
    return m_loaded ? AdResultReason::eReady : AdResultReason::eIsloading;
}

void FacebookInterstitial::ShowAds(HandleResult result, const std::string& places) {
    if (m_ad) m_ad->Show();
    m_callback = std::move(result);
    ShowPlaces = places;
    // The shown object is spent, so CanShow must not offer it again before the reload.
    m_loaded = false;
}

void FacebookInterstitial::Reload() {
    AdHost::After(WaitTime(), [weak = WeakSelf(this)] {
        auto self = weak.lock();
        if (!self) return;
        // The old object is disposed of before Init puts another in m_ad; afterwards no pointer to
        // it would be left here.
        if (self->m_ad) self->m_ad->Dispose();
        self->m_ad.reset();
        self->Init();
        // Init alone charges nothing: a play count is spent per reload, on the placement now
        // current.
        self->ReducePlayCount();
        self->CheckResetPlayCount();
    });
}
