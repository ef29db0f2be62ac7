#pragma once
// The AppLovin interstitial, driven by the SDK's text messages; a hidden ad counts as shown.
#include "ads/mediation/AdBase.h"

class ApplovinInterstitial : public AdBase {
public:
    AdId GetId() const override { return AdId::APPLOVING_INTERSTITIAL; }
    std::string GetName() const override { return "APPLOVIN_INTERSTITIAL"; }
    void Init() override;
    AdResultReason CanShow(const std::string& placementId) override;
    void ShowAds(HandleResult result, const std::string& places) override;
    void RegisterGameobject(const std::string& objectName) override;
    void HandleMsg(const std::string& msg) override;

private:
    void Reload(bool nextZone);
    void Shown();

    HandleResult m_callback;
};
