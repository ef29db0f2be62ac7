#pragma once
// The engine vendor's rewarded video: the SDK loads by itself; a finished video pays, a skipped
// one reports AD_CANCEL, a failed one AD_FAILED.
#include "ads/mediation/AdBase.h"

class VendaAds : public AdBase {
public:
    AdId GetId() const override { return AdId::VENDA_VIDEO; }
    std::string GetName() const override { return "VENDA_VIDEO"; }
    void Init() override {}
    AdResultReason CanShow(const std::string& placementId) override;
    void ShowAds(HandleResult result, const std::string& places) override;

protected:
    // What a finished video reports.
    virtual AdResult FinishedResult() const { return AdResult::AD_SUCCESS; }

private:
    HandleResult m_callback;
};

// The same network's interstitial: a finished one reports AD_Interstitial_SUCCESS.
class VendaInterstitial : public VendaAds {
public:
    AdId GetId() const override { return AdId::VENDA_INTERSTITIAL; }
    std::string GetName() const override { return "VENDA_INTER"; }

protected:
    AdResult FinishedResult() const override { return AdResult::AD_Interstitial_SUCCESS; }
};
