/*
 * Connects the SDK's reward and show-failure events to the callback of the latest show, reported
 * as AD_SUCCESS and AD_FAILED. Init attaches the events once; there is no load request and no play
 * count to keep.
 */
#include "ads/adapters/IronSourceAds.h"

#include "ads/adapters/AdapterSupport.h"
#include "engine/platform/IronSourceSdk.h"

using engine::platform::IronSourceSdk;
using namespace ads_detail;

void IronSourceAds::Init() {
    engine::platform::IronSourceEvents events;
    // The event's own text is ignored: the result names the adapter's current placement.
    events.rewarded = DirectTo(this, [](IronSourceAds& a, std::string) {
        DeliverOnce(a.m_callback, AdResult::AD_SUCCESS, a.GetName(), a.GetCurrentPlacementId(), a.ShowPlaces);
    });
    events.showFailed = DirectTo(this, [](IronSourceAds& a, std::string) {
        DeliverOnce(a.m_callback, AdResult::AD_FAILED, a.GetName(), a.GetCurrentPlacementId(), a.ShowPlaces);
    });
    IronSourceSdk::Instance().SetEvents(std::move(events));
}

AdResultReason IronSourceAds::CanShow(const std::string& placementId) {
    if (placementId != GetCurrentPlacementId()) return AdResultReason::eIsloading_Other;
    // The placement id serves only for the comparison above; availability is asked for the SDK as
    // a whole.
    return IronSourceSdk::Instance().IsRewardedVideoAvailable() ? AdResultReason::eReady
                                                                : AdResultReason::eIsloading;
}

void IronSourceAds::ShowAds(HandleResult result, const std::string& places) {
    IronSourceSdk::Instance().ShowRewardedVideo();
    m_callback = std::move(result);
    ShowPlaces = places;
}
