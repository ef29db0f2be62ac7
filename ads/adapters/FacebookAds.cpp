/*
 * Runs a rewarded video through a cycle of single-use ad objects. Init creates one, attaches its
 * events and starts the load; a close or a failed show goes through Deliver to Reload, which
 * disposes of the object and calls Init again. m_loaded gates CanShow, m_completed decides what a
 * close reports, and m_reload carries a failed load over to the next Init.
 */
#include "ads/adapters/FacebookAds.h"

#include "ads/adapters/AdapterSupport.h"

using engine::platform::AudienceNetworkSdk;
using namespace ads_detail;

void FacebookAds::Init() {
    std::string placement;
    if (m_reload) {
        // Used up at once: one failed load moves the rotation one step, and later loads go back to
        // SwitchPlacementId.
        m_reload = false;
        placement = GetNextPlacementId();
    } else {
        placement = SwitchPlacementId();
    }
    m_loaded = false;
    m_ad = AudienceNetworkSdk::Instance().CreateRewardedVideoAd(placement);
    m_ad->Register(AdHost::ObjectName());
    engine::platform::FanAdEvents events;
    events.loaded = DirectTo(this, [](FacebookAds& a) { a.m_loaded = true; });
    events.failedToLoad = DirectTo(this, [](FacebookAds& a, const std::string&) {
        a.m_reload = true;
        a.Reload();
    });
    events.showFailed = DirectTo(this, [](FacebookAds& a) { a.Deliver(AdResult::AD_FAILED); });
    events.complete = DirectTo(this, [](FacebookAds& a) { a.m_completed = true; });
    events.closed = DirectTo(
        this, [](FacebookAds& a) { a.Deliver(a.m_completed ? AdResult::AD_SUCCESS : AdResult::AD_CANCEL); });
    // Attached before LoadAd, so no load event can come ahead of its handler.
    m_ad->SetEvents(std::move(events));
    m_ad->LoadAd();
}

AdResultReason FacebookAds::CanShow(const std::string& placementId) {
    if (placementId != GetCurrentPlacementId()) return AdResultReason::eIsloading_Other;
    return m_loaded ? AdResultReason::eReady : AdResultReason::eIsloading;
}

void FacebookAds::ShowAds(HandleResult result, const std::string& places) {
    // Cleared for each show, or the completion of an earlier video would pay for this one.
    m_completed = false;
    if (m_ad) m_ad->Show();
    m_callback = std::move(result);
    ShowPlaces = places;
    m_loaded = false;
}

void FacebookAds::Deliver(AdResult result) {
    // Reported before the reload, whose Init may change the current placement.
    DeliverOnce(m_callback, result, GetName(), GetCurrentPlacementId(), ShowPlaces);
    Reload();
}

void FacebookAds::Reload() {
    AdHost::After(WaitTime(), [weak = WeakSelf(this)] {
        auto self = weak.lock();
        if (!self) return;
        if (self->m_ad) self->m_ad->Dispose();
        self->m_ad.reset();
        self->Init();
        // Charges the placement Init has just picked. With A at 1 and B at 2, Init keeps A, A
        // drops to 0, and the next reload takes B.
        self->ReducePlayCount();
        self->CheckResetPlayCount();
    });
}
