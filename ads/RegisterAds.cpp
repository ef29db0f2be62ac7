#include "ads/RegisterAds.h"

#include <mutex>

#include "ads/AdMediationManager.h"
#include "ads/AdRewardManager.h"
#include "ads/WatchADSkipController.h"
#include "backend/sync/NetLinkManager.h"
#include "engine/layout/ComponentRegistry.h"
#include "levels/catalogue/FeatureHooks.h"

void RegisterAds() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The level-skip button sits on the hit-line page.
        engine::ComponentRegistry::Register<WatchADSkipController>("WatchADSkipController");
        // The start-up check-in starts the mediation once it knows the ad configuration.
        NetLinkManager::GetHooks().initAds = [] { AdRewardManager::Instance().Init(); };
        FeatureHooks::SetVideoShower([] {
            auto* ads = AdMediationManager::Instance();
            if (ads->IsCanShow()) ads->ShowVideo(nullptr, "");
        });
    });
}
