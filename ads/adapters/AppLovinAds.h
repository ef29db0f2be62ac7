#pragma once
// The AppLovin rewarded video, driven by the SDK's text messages, which the facade forwards.
#include "ads/mediation/AdBase.h"

class AppLovinAds : public AdBase {
public:
    AdId GetId() const override { return AdId::APPLOVING; }
    std::string GetName() const override { return "APPLOVIN"; }
    void Init() override;
    AdResultReason CanShow(const std::string& placementId) override;
    void ShowAds(HandleResult result, const std::string& places) override;
    void RegisterGameobject(const std::string& objectName) override;
    void HandleMsg(const std::string& msg) override;

private:
    void Reload(bool nextZone);
    void Rewarded();

    HandleResult m_callback;
};
