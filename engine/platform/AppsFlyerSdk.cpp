#include "engine/platform/AppsFlyerSdk.h"

#include "engine/platform/ServiceSlot.h"

namespace engine::platform {

AppsFlyerSdk& AppsFlyerSdk::Instance() {
    return ServiceSlot<AppsFlyerSdk, DesktopAppsFlyerSdk>::Get();
}

void AppsFlyerSdk::SetInstance(std::shared_ptr<AppsFlyerSdk> sdk) {
    ServiceSlot<AppsFlyerSdk, DesktopAppsFlyerSdk>::Set(std::move(sdk));
}

}  // namespace engine::platform
