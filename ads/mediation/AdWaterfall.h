#pragma once
// The waterfalls: walk the configured placements in priority order, apply the per-placement
// limits, ask each placement's adapter whether an ad is loaded, show the first that is and hand
// its result back to the facade. The rewarded waterfall and the interstitial one share this
// template; their traits hold the differences (readiness with or without the limits, which
// document, which show hook).
#include <memory>
#include <string>
#include <vector>

#include "ads/mediation/AdBase.h"
#include "ads/mediation/AdConfig.h"

// Called at each show with the adapter and the caller's place (the facade's OnVideoShow or
// OnInterstitialShow, and what follows them).
using AdShowHook = std::function<void(AdBase& ad, const std::string& places)>;

struct AdWaterfallContext {
    AdConfigContext config;
    AdShowHook onShow;
};

template <class Config, bool LimitsInReadiness>
class AdWaterfall : public std::enable_shared_from_this<AdWaterfall<Config, LimitsInReadiness>> {
public:
    // The shortest time in seconds between two readiness queries.
    double QUERY_TIME_INTNERVAL = 1.0;

    virtual ~AdWaterfall() = default;

    // Builds the configuration from `text`, then Init and RegisterGameobject on each adapter.
    void Init(const std::string& objectName, const std::string& text, AdWaterfallContext context);
    // At most one adapter query per second of game time; a remembered ready ad answers at once.
    bool IsCanShow();
    // Shows the first eligible ready ad, first within the limits, then without. When nothing
    // is ready after all (a stale ready answer), `sender` hears AD_FAILED at once.
    void ShowAd(HandleResult sender, const std::string& places);
    // The result of the show in progress goes to its sender, once.
    void HandleAdResult(AdResult result, const std::string& name, const std::string& placementId,
                        const std::string& places);
    void SendMsg(const std::string& msg);
    void ResetPlayCount(const std::string& adapterName);
    // eNocap_inTime while the queue reset window runs and the id was shown, eNocap_incap after
    // it when its cap is used up, else eReady.
    AdResultReason HasShowChange(const std::string& placementId) const;

    Config* config() { return m_config.get(); }
    AdId readyAdId() const { return m_readyAdId; }
    const std::string& readyPlacementId() const { return m_readyPlacementId; }
    const std::vector<std::string>& shownPlacements() const { return m_shown; }

private:
    bool Query();
    bool TryShow(bool withLimits, const HandleResult& sender, const std::string& places);
    void Deliver(uint64_t show, AdResult result, const std::string& name, const std::string& placementId,
                 const std::string& places);

    std::unique_ptr<Config> m_config;
    AdWaterfallContext m_context;
    AdId m_readyAdId = AdId::INVAILD_ID;
    std::string m_readyPlacementId;
    std::vector<std::string> m_shown;
    double m_queryTime = 0;
    HandleResult m_pending;
    uint64_t m_show = 0;  // numbers the shows, so a late result finds no newer sender
};

class RewardAdsManager : public AdWaterfall<AdsConfig, true> {};
// Its readiness ignores the limits; its show applies them as the rewarded one does.
class InterstitialAdsManager : public AdWaterfall<InterstitialAdConfig, false> {};

extern template class AdWaterfall<AdsConfig, true>;
extern template class AdWaterfall<InterstitialAdConfig, false>;
