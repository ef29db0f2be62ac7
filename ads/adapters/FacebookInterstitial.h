#pragma once
// The Audience Network interstitial: a new ad object per load; its close reports
// AD_Interstitial_SUCCESS and starts the reload.
#include <memory>

#include "ads/mediation/AdBase.h"
#include "engine/platform/AudienceNetworkSdk.h"

class FacebookInterstitial : public AdBase {
public:
    AdId GetId() const override { return AdId::FACEBOOK_INTERSTITAL; }
    std::string GetName() const override { return "FACEBOOK_INTERSTITAL"; }
    void Init() override;
    AdResultReason CanShow(const std::string& placementId) override;
    void ShowAds(HandleResult result, const std::string& places) override;

private:
    void Reload();

    std::shared_ptr<engine::platform::FanAd> m_ad;
    HandleResult m_callback;
    bool m_loaded = false;
    bool m_reload = false;
};
