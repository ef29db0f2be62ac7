#pragma once
// The ironSource rewarded video: the SDK loads by itself and shows whatever video it holds.
#include "ads/mediation/AdBase.h"

class IronSourceAds : public AdBase {
public:
    AdId GetId() const override { return AdId::IRON_SOURCE_ADS; }
    std::string GetName() const override { return "IRON_SOURCE_MEDIATION"; }
    void Init() override;
    AdResultReason CanShow(const std::string& placementId) override;
    void ShowAds(HandleResult result, const std::string& places) override;

private:
    HandleResult m_callback;
};
