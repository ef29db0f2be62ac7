/*
 * Turns each ad call into an entry in the call log and, for loads and shows, into events handed to
 * Deliver. The `fill` switch decides whether a load succeeds. A show uses up its load, raises the
 * opening events and gives EndShow a callback that turns the outcome into the closing ones. A show
 * without a ready ad is recorded and raises no event. Both ad kinds hold the SDK object by
 * reference, so it has to outlive them.
 */
#include "engine/platform/GoogleMobileAdsSdk.h"

#include "engine/platform/ServiceSlot.h"

namespace engine::platform {

namespace {
// The comma depends on the text so far, so none leads or trails: "a" and "b" give "a,b", and an
// empty list gives an empty string.
std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& i : items) out += (out.empty() ? "" : ",") + i;
    return out;
}
void Call(const std::function<void()>& f) {
    if (f) f();
}
}  // namespace

GoogleMobileAdsSdk& GoogleMobileAdsSdk::Instance() {
    return ServiceSlot<GoogleMobileAdsSdk, DesktopGoogleMobileAds>::Get();
}

// Drops the slot's hold on the former SDK, so a reference got earlier from Instance must not be
// kept across this call.
void GoogleMobileAdsSdk::SetInstance(std::shared_ptr<GoogleMobileAdsSdk> sdk) {
    ServiceSlot<GoogleMobileAdsSdk, DesktopGoogleMobileAds>::Set(std::move(sdk));
}

class DesktopGoogleMobileAds::Rewarded : public GoogleRewardBasedVideo {
public:
    explicit Rewarded(DesktopGoogleMobileAds& sdk) : m_sdk(sdk) {}
    // The handlers are read when an event fires: the game may attach them after its first load.
    void SetEvents(GoogleAdEvents events) override { *m_events = std::move(events); }
    void LoadAd(const GoogleAdRequest& request, const std::string& adUnitId) override {
        m_sdk.Record("LoadRewarded", {{"adUnit", adUnitId},
                                      {"keywords", Join(request.keywords)},
                                      {"testDevices", Join(request.testDevices)}});
        m_loaded = m_sdk.fill;
        auto e = m_events;
        if (m_loaded)
            m_sdk.Deliver([e] { Call(e->loaded); });
        else
            m_sdk.Deliver([e] {
                if (e->failedToLoad) e->failedToLoad("No fill");
            });
    }
    // Needs `fill` both at load time and now: switching it off hides a loaded ad, and switching it
    // on again brings the ad back without another load.
    bool IsLoaded() const override { return m_loaded && m_sdk.fill; }
    void Show() override {
        m_sdk.Record("ShowRewarded", {});
        if (!IsLoaded()) return;
        // Cleared before any event goes out, so one load allows one show and a handler that asks
        // IsLoaded gets false until the next LoadAd.
        m_loaded = false;
        auto e = m_events;
        m_sdk.Deliver([e] {
            Call(e->opening);
            Call(e->started);
        });
        // Captures the SDK and the event block but not this object. Reward raises rewarded and
        // then closed; any other outcome raises closed alone.
        m_sdk.EndShow([sdk = &m_sdk, e](AdShowOutcome how) {
            sdk->Deliver([e, how] {
                if (how == AdShowOutcome::Reward) Call(e->rewarded);
                Call(e->closed);
            });
        });
    }

private:
    DesktopGoogleMobileAds& m_sdk;
    std::shared_ptr<GoogleAdEvents> m_events = std::make_shared<GoogleAdEvents>();
    bool m_loaded = false;
};

class DesktopGoogleMobileAds::Interstitial : public GoogleInterstitialAd {
public:
    Interstitial(DesktopGoogleMobileAds& sdk, std::string adUnit) : m_sdk(sdk), m_adUnit(std::move(adUnit)) {}
    // Held by value, unlike the rewarded video's shared block: each load or show copies the
    // handlers of that moment, so they must be set before LoadAd to hear its result.
    void SetEvents(GoogleAdEvents events) override { m_events = std::move(events); }
    void LoadAd(const GoogleAdRequest& request) override {
        m_sdk.Record("LoadInterstitial", {{"adUnit", m_adUnit}, {"keywords", Join(request.keywords)}});
        m_loaded = m_sdk.fill;
        auto e = m_events;
        if (m_loaded)
            m_sdk.Deliver([e] { Call(e.loaded); });
        else
            m_sdk.Deliver([e] {
                if (e.failedToLoad) e.failedToLoad("No fill");
            });
    }
    // Destroy is final: a later LoadAd may set m_loaded again, but this still answers false.
    bool IsLoaded() const override { return !m_destroyed && m_loaded && m_sdk.fill; }
    void Show() override {
        m_sdk.Record("ShowInterstitial", {{"adUnit", m_adUnit}});
        if (!IsLoaded()) return;
        m_loaded = false;
        // The copy lets the closing event reach its handlers even if the interstitial is destroyed
        // or released while it is showing.
        auto e = m_events;
        m_sdk.Deliver([e] { Call(e.opening); });
        // An interstitial ends by being closed, however it went.
        m_sdk.EndShow([sdk = &m_sdk, e](AdShowOutcome) { sdk->Deliver([e] { Call(e.closed); }); });
    }
    void Destroy() override {
        m_sdk.Record("DestroyInterstitial", {{"adUnit", m_adUnit}});
        m_destroyed = true;
        m_events = {};
    }

private:
    DesktopGoogleMobileAds& m_sdk;
    std::string m_adUnit;
    GoogleAdEvents m_events;
    bool m_loaded = false;
    bool m_destroyed = false;
};

DesktopGoogleMobileAds::DesktopGoogleMobileAds()
    : AdNetworkStandIn(true), m_rewarded(std::make_unique<Rewarded>(*this)) {}

// Defined here because unique_ptr can delete Rewarded only where that class is complete; the
// header merely declares it.
DesktopGoogleMobileAds::~DesktopGoogleMobileAds() = default;

GoogleRewardBasedVideo& DesktopGoogleMobileAds::RewardBasedVideo() {
    return *m_rewarded;
}

void DesktopGoogleMobileAds::SetiOSAppPauseOnBackground(bool pause) {
    Record("SetiOSAppPauseOnBackground", {{"pause", pause ? "true" : "false"}});
}

void DesktopGoogleMobileAds::Initialize(const std::string& id) {
    appId = id;
    Record("Initialize", {});
}

std::shared_ptr<GoogleInterstitialAd> DesktopGoogleMobileAds::CreateInterstitial(
    const std::string& adUnitId) {
    Record("CreateInterstitial", {{"adUnit", adUnitId}});
    return std::make_shared<Interstitial>(*this, adUnitId);
}

}  // namespace engine::platform
