/*
 * Tracks per placement whether an advert is loaded, and reports loads and finished plays through
 * one shared event block. LoadAd must precede each PlayAd, since playing uses the advert up.
 */
#include "engine/platform/VungleSdk.h"

#include "engine/platform/ServiceSlot.h"

namespace engine::platform {

VungleSdk& VungleSdk::Instance() {
    return ServiceSlot<VungleSdk, DesktopVungle>::Get();
}

void VungleSdk::SetInstance(std::shared_ptr<VungleSdk> sdk) {
    ServiceSlot<VungleSdk, DesktopVungle>::Set(std::move(sdk));
}

void DesktopVungle::Init(const std::string& id) {
    appId = id;
    Record("Init", {});
}

void DesktopVungle::LoadAd(const std::string& placementId) {
    Record("LoadAd", {{"placement", placementId}});
    // Fixed at load time, so the event reports this load's result even if `fill` changes before it
    // is delivered.
    const bool ok = fill;
    m_loaded[placementId] = ok;
    Deliver([e = m_events, placementId, ok] {
        if (e->adPlayable) e->adPlayable(placementId, ok);
    });
}

bool DesktopVungle::IsAdvertAvailable(const std::string& placementId) const {
    auto it = m_loaded.find(placementId);
    // Uses find because operator[] would insert an entry, which a const method cannot do; an
    // unknown placement is unavailable.
    return fill && it != m_loaded.end() && it->second;
}

void DesktopVungle::PlayAd(const std::string& placementId) {
    Record("PlayAd", {{"placement", placementId}});
    if (!IsAdvertAvailable(placementId)) return;
    m_loaded[placementId] = false;
    EndShow([this, placementId](AdShowOutcome how) {
        // Only Reward counts as a completed view; other outcomes still raise adFinished, with
        // false.
        const bool completed = how == AdShowOutcome::Reward;
        Deliver([e = m_events, placementId, completed] {
            if (e->adFinished) e->adFinished(placementId, completed);
        });
    });
}

}  // namespace engine::platform
