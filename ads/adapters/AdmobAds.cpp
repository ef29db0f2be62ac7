/*
 * Drives the SDK's single rewarded video object. Init loads a video and attaches the event
 * handlers, which PostedTo moves to the main thread. A reward delivers the stored callback,
 * closing loads the next video, and a failed load tries another placement after a wait.
 */
#include "ads/adapters/AdmobAds.h"

#include <algorithm>
#include <cctype>

#include "ads/adapters/AdapterSupport.h"
#include "backend/http/NetworkExtensions.h"
#include "engine/platform/DeviceBridge.h"

using engine::platform::GoogleMobileAdsSdk;
using namespace ads_detail;

namespace {
#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif
}  // namespace

// The test device is named when three conditions hold: the caller allows it, the debug flag is set
// and the build lacks NDEBUG. Init allows it; the reloads do not.
engine::platform::GoogleAdRequest AdmobAds::Request(bool mayNameTestDevice) const {
    engine::platform::GoogleAdRequest request;
    request.keywords.push_back("game");
    // A device id leaves the device only in a developer's own build.
    if (mayNameTestDevice && IsDebug && kDebugBuild) {
        std::string id = tarvolen::Network::NetworkExtensions::Md5Hex(
            engine::platform::DeviceBridge::Instance().DeviceId());
        // Turns the hex digest into upper case, so "3fa9" becomes "3FA9". The unsigned char
        // parameter matters because toupper is undefined for negative values.
        std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::toupper(c); });
        request.testDevices.push_back(id);
    }
    return request;
}

// The adapter must already be owned by a shared_ptr, because PostedTo calls shared_from_this.
void AdmobAds::Init() {
    auto& video = GoogleMobileAdsSdk::Instance().RewardBasedVideo();
    video.LoadAd(Request(true), GetCurrentPlacementId());
    // The SDK object is shared and outlives a single load, so a repeated Init reloads the video
    // but does not attach the handlers again.
    if (!m_attached) {
        m_attached = true;
        engine::platform::GoogleAdEvents events;
        events.rewarded = PostedTo(this, [](AdmobAds& a) { a.OnRewarded(); });
        events.closed = PostedTo(this, [](AdmobAds& a) { a.OnClosed(); });
        events.failedToLoad = PostedTo(this, [](AdmobAds& a, const std::string&) { a.OnFailedToLoad(); });
        video.SetEvents(std::move(events));
    }
    m_callback = nullptr;
}

// A placement other than the current one is answered without asking the SDK. eloadFailed covers a
// video that is still loading as well as one that failed.
AdResultReason AdmobAds::CanShow(const std::string& placementId) {
    if (placementId != GetCurrentPlacementId()) return AdResultReason::eIsloading_Other;
    return GoogleMobileAdsSdk::Instance().RewardBasedVideo().IsLoaded() ? AdResultReason::eReady
                                                                        : AdResultReason::eloadFailed;
}

void AdmobAds::ShowAds(HandleResult result, const std::string& places) {
    m_callback = std::move(result);
    GoogleMobileAdsSdk::Instance().RewardBasedVideo().Show();
    ShowPlaces = places;
}

// DeliverOnce empties m_callback, so a second reward event for the same show pays nothing.
void AdmobAds::OnRewarded() {
    DeliverOnce(m_callback, AdResult::AD_SUCCESS, GetName(), GetCurrentPlacementId(), ShowPlaces);
}

void AdmobAds::OnClosed() {
    GoogleMobileAdsSdk::Instance().RewardBasedVideo().LoadAd(Request(false), SwitchPlacementId());
}

void AdmobAds::OnFailedToLoad() {
    AdHost::After(WaitTime(), [weak = WeakSelf(this)] {
        auto self = weak.lock();
        if (!self) return;
        auto& video = GoogleMobileAdsSdk::Instance().RewardBasedVideo();
        // A video may have become ready during the wait; it is kept, and the placement does not
        // move on.
        if (video.IsLoaded()) return;
        video.LoadAd(self->Request(false), self->GetNextPlacementId());
        self->CheckResetPlayCount();
    });
}
