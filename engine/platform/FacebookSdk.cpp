/*
 * Provides the shared app-events SDK and records each event, with its optional sum appended as
 * text after the caller's parameters.
 */
#include "engine/platform/FacebookSdk.h"

#include <cstdio>

#include "engine/platform/ServiceSlot.h"

namespace engine::platform {

FacebookSdk& FacebookSdk::Instance() {
    return ServiceSlot<FacebookSdk, DesktopFacebookSdk>::Get();
}

void FacebookSdk::SetInstance(std::shared_ptr<FacebookSdk> sdk) {
    ServiceSlot<FacebookSdk, DesktopFacebookSdk>::Set(std::move(sdk));
}

void DesktopFacebookSdk::LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                                     const SdkParams& parameters) {
    SdkParams params = parameters;
    if (valueToSum) {
        char text[32];
        // Rounded to one decimal, so 4.99 is recorded as "5.0" and 12 as "12.0".
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(*valueToSum));
        params.emplace_back("valueToSum", text);
    }
    Record("LogAppEvent:" + eventName, std::move(params));
}

}  // namespace engine::platform
