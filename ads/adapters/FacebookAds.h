#pragma once
// The Audience Network rewarded video: a new ad object per load. Only a video watched to its end
// pays: a close without the completion event reports AD_CANCEL (the close alone used to pay).
#include <memory>

#include "ads/mediation/AdBase.h"
#include "engine/platform/AudienceNetworkSdk.h"

class FacebookAds : public AdBase {
public:
    AdId GetId() const override { return AdId::FACEBOOK_ADS; }
    std::string GetName() const override { return "FACEBOOK"; }
    void Init() override;
    AdResultReason CanShow(const std::string& placementId) override;
    void ShowAds(HandleResult result, const std::string& places) override;

private:
    void Deliver(AdResult result);
    void Reload();

    std::shared_ptr<engine::platform::FanAd> m_ad;
    HandleResult m_callback;
    bool m_loaded = false;
    bool m_reload = false;
    bool m_completed = false;
};
