/*
 * Simulates ad objects whose load and show results reach their handlers through the owning SDK
 * object. LoadAd takes its result from the SDK's fill setting, Show uses up a loaded ad, and
 * EndShow supplies the outcome that picks the closing callbacks. Each ad keeps a plain reference
 * to the SDK object that created it, so that object must outlive the ad.
 */
#include "engine/platform/AudienceNetworkSdk.h"

#include "engine/platform/ServiceSlot.h"

namespace engine::platform {

namespace {
void Call(const std::function<void()>& f) {
    if (f) f();
}
}  // namespace

AudienceNetworkSdk& AudienceNetworkSdk::Instance() {
    return ServiceSlot<AudienceNetworkSdk, DesktopAudienceNetwork>::Get();
}

void AudienceNetworkSdk::SetInstance(std::shared_ptr<AudienceNetworkSdk> sdk) {
    ServiceSlot<AudienceNetworkSdk, DesktopAudienceNetwork>::Set(std::move(sdk));
}

class DesktopAudienceNetwork::Ad : public FanAd {
public:
    Ad(DesktopAudienceNetwork& sdk, std::string placement, bool rewarded)
        : m_sdk(sdk), m_placement(std::move(placement)), m_rewarded(rewarded) {}
    const std::string& PlacementId() const override { return m_placement; }
    void SetEvents(FanAdEvents events) override { m_events = std::move(events); }
    void Register(const std::string& objectName) override {
        m_sdk.Record("Register", {{"placement", m_placement}, {"object", objectName}});
    }
    void LoadAd() override {
        m_sdk.Record("LoadAd", Params());
        m_loaded = m_sdk.fill;
        // The callbacks work on a copy of the handlers, so SetEvents or Dispose can run before or
        // during delivery without changing or destroying the handler in use.
        auto e = m_events;
        if (m_loaded)
            m_sdk.Deliver([e] { Call(e.loaded); });
        else
            m_sdk.Deliver([e] {
                if (e.failedToLoad) e.failedToLoad("No fill");
            });
    }
    // Fill is read again here, so turning it off after a successful load also makes the ad
    // invalid.
    bool IsValid() const override { return !m_disposed && m_loaded && m_sdk.fill; }
    bool Show() override {
        m_sdk.Record("Show", Params());
        if (!IsValid()) return false;
        // One load pays for one show: a second Show returns false until LoadAd succeeds again.
        // Refused shows are still recorded above.
        m_loaded = false;
        auto e = m_events;
        const bool rewarded = m_rewarded;
        m_sdk.Deliver([e] { Call(e.impression); });
        m_sdk.EndShow([sdk = &m_sdk, e, rewarded](AdShowOutcome how) {
            sdk->Deliver([e, how, rewarded] {
                // A failed rewarded show reports showFailed alone, without closed. An interstitial
                // skips both rewarded branches and reports closed whatever the outcome.
                if (rewarded && how == AdShowOutcome::Fail) {
                    Call(e.showFailed);
                    return;
                }
                if (rewarded && how == AdShowOutcome::Reward) Call(e.complete);
                Call(e.closed);
            });
        });
        return true;
    }
    void Dispose() override {
        m_sdk.Record("Dispose", Params());
        m_disposed = true;
        m_events = {};
    }

private:
    SdkParams Params() const {
        return {{"placement", m_placement}, {"kind", m_rewarded ? "rewarded" : "interstitial"}};
    }

    DesktopAudienceNetwork& m_sdk;
    std::string m_placement;
    bool m_rewarded;
    FanAdEvents m_events;
    bool m_loaded = false;
    bool m_disposed = false;
};

std::shared_ptr<FanAd> DesktopAudienceNetwork::CreateRewardedVideoAd(const std::string& placementId) {
    Record("CreateRewardedVideoAd", {{"placement", placementId}});
    return std::make_shared<Ad>(*this, placementId, true);
}

std::shared_ptr<FanAd> DesktopAudienceNetwork::CreateInterstitialAd(const std::string& placementId) {
    Record("CreateInterstitialAd", {{"placement", placementId}});
    return std::make_shared<Ad>(*this, placementId, false);
}

}  // namespace engine::platform
