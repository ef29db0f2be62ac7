#include "ads/RegisterAds.h"

#include <mutex>

#include "ads/AdMediationManager.h"
#include "ads/AdReportBridge.h"
#include "ads/AdRewardManager.h"
#include "ads/WatchADSkipController.h"
#include "ads/mediation/AdBase.h"
#include "analytics/AdReportUtil.h"
#include "backend/sync/NetLinkManager.h"
#include "engine/layout/ComponentRegistry.h"
#include "levels/catalogue/FeatureHooks.h"

void RegisterAds() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The level-skip button sits on the hit-line page.
        engine::ComponentRegistry::Register<WatchADSkipController>("WatchADSkipController");
        // Every show reaches the in-house analytics kit's ad track.
        AdReportBridge::Install(
            [](AdBase& ad, const std::string& place) {
                AdReportUtil::ReportRewardQuon(static_cast<int>(ad.GetId()), ad.GetCurrentPlacementId(),
                                               place);
            },
            [](AdBase& ad, const std::string& place) {
                AdReportUtil::ReportInterstitalQuon(static_cast<int>(ad.GetId()), ad.GetCurrentPlacementId(),
                                                    place);
            });
        // The start-up check-in starts the mediation once it knows the ad configuration.
        NetLinkManager::GetHooks().initAds = [] { AdRewardManager::Instance().Init(); };
        FeatureHooks::SetVideoShower([] {
            auto* ads = AdMediationManager::Instance();
            if (ads->IsCanShow()) ads->ShowVideo(nullptr, "");
        });
    });
}
