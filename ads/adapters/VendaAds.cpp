/*
 * Asks the SDK whether the current placement is ready, shows it and translates the SDK's answer
 * into an AdResult for the stored callback. The interstitial class reuses all of this and changes
 * only its names and FinishedResult.
 */
#include "ads/adapters/VendaAds.h"

#include "ads/adapters/AdapterSupport.h"
#include "engine/platform/VendaAdsSdk.h"

using engine::platform::VendaAdsSdk;
using engine::platform::VendaShowResult;
using namespace ads_detail;

AdResultReason VendaAds::CanShow(const std::string& placementId) {
    if (placementId != GetCurrentPlacementId()) return AdResultReason::eIsloading_Other;
    return VendaAdsSdk::Instance().IsReady(placementId) ? AdResultReason::eReady : AdResultReason::eIsloading;
}

void VendaAds::ShowAds(HandleResult result, const std::string& places) {
    // The callback stays stored until the next show replaces it; the SDK answers once a show.
    m_callback = std::move(result);
    VendaAdsSdk::Instance().Show(GetCurrentPlacementId(), DirectTo(this, [](VendaAds& a, VendaShowResult r) {
                                     // FinishedResult is virtual, so the same handler serves both
                                     // classes. Any answer other than Finished or Skipped becomes
                                     // AD_FAILED.
                                     AdResult result = r == VendaShowResult::Finished  ? a.FinishedResult()
                                                       : r == VendaShowResult::Skipped ? AdResult::AD_CANCEL
                                                                                       : AdResult::AD_FAILED;
                                     // An empty function may have been passed to ShowAds, and
                                     // calling it would throw.
                                     if (a.m_callback)
                                         a.m_callback(result, a.GetName(), a.GetCurrentPlacementId(),
                                                      a.ShowPlaces);
                                 }));
    // Puts the counts back to 2 once no placement has any left; showing does not lower them here.
    CheckResetPlayCount();
    ShowPlaces = places;
}
