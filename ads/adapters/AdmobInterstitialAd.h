#pragma once
// The Google interstitial: every load needs a new ad object; a closed ad reports
// AD_Interstitial_SUCCESS and is always replaced.
#include <memory>

#include "ads/mediation/AdBase.h"
#include "engine/platform/GoogleMobileAdsSdk.h"

class AdmobInterstitialAd : public AdBase {
public:
    AdId GetId() const override { return AdId::ADMOB_INTERSTITIAL; }
    std::string GetName() const override { return "ADMOB_INTERSITIAL"; }
    void Init() override;
    AdResultReason CanShow(const std::string& placementId) override;
    void ShowAds(HandleResult result, const std::string& places) override;

private:
    void Create(const std::string& placementId);
    void Replace(const std::string& placementId);
    void OnClosed();
    void OnFailedToLoad();

    std::shared_ptr<engine::platform::GoogleInterstitialAd> m_ad;
    HandleResult m_callback;
};
