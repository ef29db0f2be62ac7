#pragma once
// The ad mediation facade, the one header features include to offer videos:
//
//   auto* ads = AdMediationManager::Instance();
//   if (ads->IsCanShow()) ads->ShowVideo([](AdResult r, auto&&...) { if (IsAdSuccess(r)) Pay(); }, "spin");
//   else ShowNoAdsToast();
//
// It starts the SDKs (Preload), owns the rewarded and the interstitial waterfall and the cap
// store, and falls back to an interstitial whenever no rewarded video is ready. Until Init (the
// check-in's AdRewardManager::Init) no ad is offered. A show's result goes once, on the main
// thread, to the caller of that show only: a newer ShowVideo replaces the callback, and a late
// result of an earlier show reaches nobody.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdResult.h"
#include "ads/MediationPlayerPrefs.h"
#include "ads/mediation/AdTypes.h"
#include "ads/mediation/AdWaterfall.h"
#include "framework/singleton/MonoSingleton.h"

// The outcome of a shown ad: result, network name, placement id, the caller's place.
using AdMediationResult = std::function<void(AdResult result, const std::string& name,
                                             const std::string& placementId, const std::string& places)>;
using VideoShow = std::function<void(AdBase& ad, const std::string& places)>;
using InterstitialShow = std::function<void(AdBase& ad, const std::string& places)>;

class AdMediationManager : public MonoSingleton<AdMediationManager> {
public:
    bool SetSupportInterstitalADInVideo = true;
    // Off unless set; copied into the rewarded adapters' debug flag.
    bool Debug = false;
    std::shared_ptr<RewardAdsManager> rewardAd;
    std::shared_ptr<InterstitialAdsManager> interstitialAd;
    VideoShow VideoShowCallback;
    InterstitialShow InterstitialShowCallback;

    // Starts the SDKs with the operator's ids (Config/AdNetworkConfig); once, at start-up.
    void Preload();
    // Builds the waterfalls from the two documents, once; a second call only turns the
    // mediation log off.
    void Init(const std::string& rewardJson, const std::string& interstitialAdJson);
    bool IsInit() const { return isInit; }
    // A rewarded video, or failing that an interstitial, can be shown now.
    bool IsCanShow();
    // An interstitial may (enough finished levels) and can be shown now.
    bool IsCanShowInterstitial();
    // Shows a rewarded video, or an interstitial in its place. Ask IsCanShow first: with none
    // ready nothing is shown and nothing calls back. `callback` may be empty.
    void ShowVideo(AdMediationResult callback, const std::string& places);
    // The current caller's result, once; AD_SUCCESS also counts a watched ad for the daily tasks.
    void ShowResult(AdResult result, const std::string& name, const std::string& placementId,
                    const std::string& places);
    void onAppLovinEventReceived(const std::string& msg);
    void OnVideoShow(AdBase& ad, const std::string& places);
    void OnInterstitialShow(AdBase& ad, const std::string& places);
    void ResetPlayCount(const std::string& name);
    MediationPlayerPrefs& PlayerPrefs() { return m_prefs; }

    // The daily tasks' count of watched ads (type 6, number 1, target −1), installed by the
    // feature that keeps them; until then a watched ad is not counted.
    static void SetAchievementReporter(std::function<void(int type, int number, int targetType)> report);

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    class Clock;
    void Deliver(uint64_t show, AdResult result, const std::string& name, const std::string& placementId,
                 const std::string& places);

    MediationPlayerPrefs m_prefs;
    std::shared_ptr<tarvolen::Mediation::AdClock> m_clock;
    AdMediationResult action;
    uint64_t m_show = 0;
    bool isInit = false;
};
