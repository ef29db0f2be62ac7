/*
 * Requests, shows and reloads a rewarded video through the shared SDK object and turns the SDK's
 * text messages into results. ShowAds stores the callback and HandleMsg later picks the reaction:
 * an approved reward goes to Rewarded, a hidden video or a failed load to Reload. Reload waits,
 * then requests the next video, which closes the cycle.
 */
#include "ads/adapters/AppLovinAds.h"

#include "ads/adapters/AdapterSupport.h"
#include "engine/platform/AppLovinSdk.h"

using engine::platform::AppLovinSdk;
using namespace ads_detail;

void AppLovinAds::Init() {
    auto& sdk = AppLovinSdk::Instance();
    sdk.SetHasUserConsent("true");
    sdk.LoadRewardedInterstitial(GetCurrentPlacementId());
}

void AppLovinAds::RegisterGameobject(const std::string& objectName) {
    AppLovinSdk::Instance().SetUnityAdListener(objectName);
}

AdResultReason AppLovinAds::CanShow(const std::string& placementId) {
    if (placementId != GetCurrentPlacementId()) return AdResultReason::eIsloading_Other;
    return AppLovinSdk::Instance().IsIncentInterstitialReady(placementId) ? AdResultReason::eReady
                                                                          : AdResultReason::eIsloading;
}

void AppLovinAds::ShowAds(HandleResult result, const std::string& places) {
    // Stored before the SDK call, so a reward message arriving during that call finds this show's
    // callback.
    m_callback = std::move(result);
    AppLovinSdk::Instance().ShowRewardedInterstitial(GetCurrentPlacementId());
    CheckResetPlayCount();
    ShowPlaces = places;
}

void AppLovinAds::HandleMsg(const std::string& msg) {
    auto has = [&](const char* part) { return msg.find(part) != std::string::npos; };
    if (has("DISPLAYEDINTER")) return;
    if (has("HIDDENREWARDED")) return Reload(false);
    if (has("LOADEDREWARDED")) return;
    if (has("LOADREWARDEDFAILED")) return Reload(true);
    if (has("REWARDAPPROVEDINFO")) {
        // When Post returns false, the reward is delivered right here instead. The weak pointer
        // lets a posted task end quietly if the adapter is gone.
        if (!AdHost::Post([weak = WeakSelf(this)] {
                if (auto s = weak.lock()) s->Rewarded();
            }))
            Rewarded();
    }
}

void AppLovinAds::Rewarded() {
    DeliverOnce(m_callback, AdResult::AD_SUCCESS, GetName(), GetCurrentPlacementId(), ShowPlaces);
}

void AppLovinAds::Reload(bool nextZone) {
    if (!AdHost::GetPoster()) return;  // no dispatcher: dropped
    // Read before the task moves the placement, so a wrap made inside the task lengthens the wait
    // of the following reload.
    const int wait = WaitTime();
    AdHost::After(wait, [weak = WeakSelf(this), nextZone] {
        auto self = weak.lock();
        if (!self) return;
        const std::string zone = nextZone ? self->GetNextPlacementId() : self->GetCurrentPlacementId();
        AppLovinSdk::Instance().LoadRewardedInterstitial(zone);
        // Charges the zone just requested, because GetNextPlacementId has already made it current.
        self->ReducePlayCount();
        self->CheckResetPlayCount();
    });
}
