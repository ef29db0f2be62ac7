#pragma once
// The Google rewarded video: one SDK object for the process; a failed load moves on to the next
// placement after the wait. A video closed before its reward gives no result.
#include "ads/mediation/AdBase.h"
#include "engine/platform/GoogleMobileAdsSdk.h"

class AdmobAds : public AdBase {
public:
    AdId GetId() const override { return AdId::ADMOB; }
    std::string GetName() const override { return "ADMOB_MEDIATION"; }
    void Init() override;
    AdResultReason CanShow(const std::string& placementId) override;
    void ShowAds(HandleResult result, const std::string& places) override;

    // The ad request: the keyword "game", and in a debug build with the debug flag set this
    // device as a test device.
    engine::platform::GoogleAdRequest Request(bool mayNameTestDevice) const;

private:
    void OnRewarded();
    void OnClosed();
    void OnFailedToLoad();

    HandleResult m_callback;
    bool m_attached = false;
};
