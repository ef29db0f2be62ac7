#include "ads/RegisterAds.h"

#include <mutex>

#include "ads/AdMediationManager.h"
#include "levels/catalogue/FeatureHooks.h"

void RegisterAds() {
    static std::once_flag once;
    std::call_once(once, [] {
        FeatureHooks::SetVideoShower([] {
            auto* ads = AdMediationManager::Instance();
            if (ads->IsCanShow()) ads->ShowVideo(nullptr, "");
        });
    });
}
