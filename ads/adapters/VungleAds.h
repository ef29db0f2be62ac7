#pragma once
// The Vungle rewarded video: plays the current placement; a completed view pays, an incomplete
// one gives no result. After every finished ad, and when the placement is not playable, it
// loads again after the wait (moving on first in the second case).
#include "ads/mediation/AdBase.h"

class VungleAds : public AdBase {
public:
    AdId GetId() const override { return AdId::VUNGLE; }
    std::string GetName() const override { return "VUNGLE"; }
    void Init() override;
    AdResultReason CanShow(const std::string& placementId) override;
    void ShowAds(HandleResult result, const std::string& places) override;

private:
    void OnAdFinished(const std::string& placementId, bool completed);
    void OnAdPlayable(const std::string& placementId, bool playable);
    void LoadLater(bool switchFirst);

    HandleResult m_callback;
};
