#pragma once
// Chooses the two ad documents (the check-in's copies when they are JSON, else the resources
// "Json/ad" and "Json/interstitial"), initialises the facade, and turns every show into
// analytics events and ad reports. The start-up check-in calls Init, after its reply or its
// failure.
#include <string>

#include "ads/mediation/AdBase.h"
#include "framework/singleton/Singleton.h"

class AdRewardManager : public Singleton<AdRewardManager> {
public:
    static constexpr const char* REWARD_RESOURCE = "Json/ad";
    static constexpr const char* INTERSTITIAL_RESOURCE = "Json/interstitial";

    void Init();
    void OnVideoShow(AdBase& ad, const std::string& places);
    void OnInterstitialShow(AdBase& ad, const std::string& places);
};
