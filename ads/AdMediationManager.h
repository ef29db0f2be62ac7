#pragma once
// The ad mediation facade. Until the networks' adapters are built it has no ad of its own: by
// default IsCanShow answers false and ShowVideo shows nothing and never calls back, so every
// caller takes its no-ads branch. Tests and the cheat panel can mark a video as ready and then
// end the show with the result they choose.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdResult.h"
#include "framework/singleton/MonoSingleton.h"

// The outcome of a shown ad: result, network name, placement id, the caller's place.
using AdMediationResult = std::function<void(AdResult result, const std::string& name,
                                             const std::string& placementId, const std::string& places)>;

class AdMediationManager : public MonoSingleton<AdMediationManager> {
public:
    // Starts the networks and the loading of their ads; returns at once.
    void Preload() { recordedCalls.push_back("Preload()"); }
    // Configures the mediation with the ad configuration known now (the check-in's or the local
    // one); the check-in calls it once it has answered or failed.
    void Init() { recordedCalls.push_back("Init()"); }
    // True when a rewarded video (or an interstitial in its place) is ready.
    bool IsCanShow() const { return videoReady; }
    // Shows a ready ad for `places`; `result` may be empty. With none ready nothing happens and
    // nothing calls back. A second show before the first ended replaces the first's callback.
    void ShowVideo(AdMediationResult result, const std::string& places);

    // ---- steering of the stand-in ----
    bool videoReady = false;
    // Ends the show under way with `result` (nothing when none is under way).
    void FinishVideo(AdResult result);
    // When set, a show ends at once with this result, as if the player had watched or left it.
    std::optional<AdResult> autoFinishResult;

    std::vector<std::string> recordedCalls;  // "Preload()", "Init()", "ShowVideo(<places>)"

private:
    AdMediationResult m_action;
    std::string m_places;
    bool m_showing = false;
};
