#pragma once
// The ad mediation facade. Until the networks' adapters are built no ad is ever ready: IsCanShow
// answers false and ShowVideo shows nothing. The calls it received are kept for the tests.
#include <functional>
#include <string>
#include <vector>

#include "ads/AdResult.h"
#include "framework/singleton/MonoSingleton.h"

// The outcome of a shown ad: result, network name, placement id, the caller's place.
using AdMediationResult = std::function<void(AdResult result, const std::string& name,
                                             const std::string& placementId, const std::string& places)>;

class AdMediationManager : public MonoSingleton<AdMediationManager> {
public:
    // True when a rewarded video (or an interstitial in its place) is ready.
    bool IsCanShow() const { return false; }
    // Shows a ready ad for `places`; `result` may be empty. With none ready nothing happens.
    void ShowVideo(AdMediationResult result, const std::string& places);

    std::vector<std::string> recordedCalls;  // "ShowVideo(<places>)"
};
