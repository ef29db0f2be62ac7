/*
 * Records the calls and reports each show once through its own callback, with no stored handlers.
 * Readiness is just the `fill` switch, the same for every placement.
 */
#include "engine/platform/VendaAdsSdk.h"

#include "engine/platform/ServiceSlot.h"

namespace engine::platform {

VendaAdsSdk& VendaAdsSdk::Instance() {
    return ServiceSlot<VendaAdsSdk, DesktopVendaAds>::Get();
}

void VendaAdsSdk::SetInstance(std::shared_ptr<VendaAdsSdk> sdk) {
    ServiceSlot<VendaAdsSdk, DesktopVendaAds>::Set(std::move(sdk));
}

void DesktopVendaAds::Initialize(const std::string& id, bool testMode) {
    gameId = id;
    Record("Initialize", {{"testMode", testMode ? "true" : "false"}});
}

bool DesktopVendaAds::IsReady(const std::string&) const {
    return fill;
}

void DesktopVendaAds::Show(const std::string& placementId, std::function<void(VendaShowResult)> onResult) {
    Record("Show", {{"placement", placementId}});
    // With no fill the show never reaches EndShow; the caller still gets an answer, Failed,
    // through Deliver.
    if (!fill) {
        Deliver([onResult] {
            if (onResult) onResult(VendaShowResult::Failed);
        });
        return;
    }
    EndShow([this, onResult](AdShowOutcome how) {
        // Reward becomes Finished and Skip becomes Skipped; whatever else comes counts as Failed,
        // so only a full view can earn a reward.
        const VendaShowResult r = how == AdShowOutcome::Reward ? VendaShowResult::Finished
                                  : how == AdShowOutcome::Skip ? VendaShowResult::Skipped
                                                               : VendaShowResult::Failed;
        Deliver([onResult, r] {
            if (onResult) onResult(r);
        });
    });
}

}  // namespace engine::platform
