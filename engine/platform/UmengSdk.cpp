/*
 * Turns analytics calls into call-log entries and does nothing else with them.
 */
#include "engine/platform/UmengSdk.h"

#include "engine/platform/ServiceSlot.h"

namespace engine::platform {

UmengSdk& UmengSdk::Instance() {
    return ServiceSlot<UmengSdk, DesktopUmengSdk>::Get();
}

void UmengSdk::SetInstance(std::shared_ptr<UmengSdk> sdk) {
    ServiceSlot<UmengSdk, DesktopUmengSdk>::Set(std::move(sdk));
}

void DesktopUmengSdk::Start(const std::string& appKey, const std::string& channelId) {
    Record("Start", {{"appKey", appKey}, {"channel", channelId}});
}

void DesktopUmengSdk::OnEvent(const std::string& eventName, const SdkParams& attributes) {
    // The name becomes part of the method, so CountOf("OnEvent:start") counts that event alone,
    // and the attributes stay exactly as given.
    Record("OnEvent:" + eventName, attributes);
}

}  // namespace engine::platform
