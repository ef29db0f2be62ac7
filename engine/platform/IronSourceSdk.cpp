/*
 * Records each call and plays out a rewarded video from the `fill` switch and the outcome that
 * EndShow passes back. There is no load step: availability is `fill` itself, read afresh at each
 * show.
 */
#include "engine/platform/IronSourceSdk.h"

#include "engine/platform/ServiceSlot.h"

namespace engine::platform {

IronSourceSdk& IronSourceSdk::Instance() {
    return ServiceSlot<IronSourceSdk, DesktopIronSource>::Get();
}

void IronSourceSdk::SetInstance(std::shared_ptr<IronSourceSdk> sdk) {
    ServiceSlot<IronSourceSdk, DesktopIronSource>::Set(std::move(sdk));
}

void DesktopIronSource::Init(const std::string& key, const std::vector<std::string>& adUnits) {
    appKey = key;
    std::string units;
    for (const auto& u : adUnits) units += (units.empty() ? "" : ",") + u;
    Record("Init", {{"adUnits", units}});
}

void DesktopIronSource::SetConsent(bool consent) {
    Record("SetConsent", {{"consent", consent ? "true" : "false"}});
}

void DesktopIronSource::OnApplicationPause(bool paused) {
    Record("OnApplicationPause", {{"paused", paused ? "true" : "false"}});
}

void DesktopIronSource::ShowRewardedVideo() {
    Record("ShowRewardedVideo", {});
    // Handlers are copied at the start of the show, so a SetEvents made while it runs affects only
    // later shows.
    auto e = m_events;
    if (!fill) {
        Deliver([e] {
            if (e.showFailed) e.showFailed("No ads to show");
        });
        return;
    }
    // Fail raises showFailed alone. Reward raises rewarded, ended and closed in that order; any
    // other outcome raises just the last two.
    EndShow([this, e](AdShowOutcome how) {
        Deliver([e, how] {
            if (how == AdShowOutcome::Fail) {
                if (e.showFailed) e.showFailed("Show failed");
                return;
            }
            if (how == AdShowOutcome::Reward && e.rewarded) e.rewarded("DefaultRewardedVideo");
            if (e.ended) e.ended();
            if (e.closed) e.closed();
        });
    });
}

}  // namespace engine::platform
