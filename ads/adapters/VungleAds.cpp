/*
 * Loads and plays one placement at a time and reacts to two SDK events. A finished ad reports its
 * result and asks LoadLater for another load; a current placement that stops being playable asks
 * for one after a possible switch. LoadLater waits, then loads whichever placement is current by
 * then.
 */
#include "ads/adapters/VungleAds.h"

#include "ads/adapters/AdapterSupport.h"
#include "engine/platform/VungleSdk.h"

using engine::platform::VungleSdk;
using namespace ads_detail;

void VungleAds::Init() {
    auto& sdk = VungleSdk::Instance();
    sdk.LoadAd(GetCurrentPlacementId());
    engine::platform::VungleEvents events;
    events.adFinished =
        PostedTo(this, [](VungleAds& a, std::string id, bool completed) { a.OnAdFinished(id, completed); });
    events.adPlayable =
        PostedTo(this, [](VungleAds& a, std::string id, bool playable) { a.OnAdPlayable(id, playable); });
    sdk.SetEvents(std::move(events));
}

AdResultReason VungleAds::CanShow(const std::string& placementId) {
    if (placementId == GetCurrentPlacementId() && VungleSdk::Instance().IsAdvertAvailable(placementId))
        return AdResultReason::eReady;
    // Covers both a placement that is not current and one without an ad; this adapter has no
    // separate loading answer.
    return AdResultReason::eloadFailed;
}

void VungleAds::ShowAds(HandleResult result, const std::string& places) {
    m_callback = std::move(result);
    const std::string id = GetCurrentPlacementId();
    auto& sdk = VungleSdk::Instance();
    if (sdk.IsAdvertAvailable(id)) sdk.PlayAd(id);
    ShowPlaces = places;
    CheckResetPlayCount();
}

void VungleAds::OnAdFinished(const std::string& placementId, bool completed) {
    // Reports the placement named by the event, since the current one may have moved since the
    // show.
    if (completed) DeliverOnce(m_callback, AdResult::AD_SUCCESS, GetName(), placementId, ShowPlaces);
    LoadLater(false);
}

void VungleAds::OnAdPlayable(const std::string& placementId, bool playable) {
    // News about a placement that is not current must not disturb the rotation.
    if (!playable && placementId == GetCurrentPlacementId()) LoadLater(true);
}

void VungleAds::LoadLater(bool switchFirst) {
    if (!AdHost::GetPoster()) return;  // no dispatcher: the load task is dropped
    AdHost::After(WaitTime(), [weak = WeakSelf(this), switchFirst] {
        auto self = weak.lock();
        if (!self) return;
        // SwitchPlacementId leaves a placement only when its play count is used up: with A at 1 it
        // loads A again, with A at 0 and B at 2 it loads B.
        if (switchFirst) self->SwitchPlacementId();
        VungleSdk::Instance().LoadAd(self->GetCurrentPlacementId());
    });
}
