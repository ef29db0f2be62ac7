/*
 * Passes events on to the Umeng SDK singleton. Init has to come first, since it is what starts the
 * SDK with its key and channel.
 */
#include "analytics/UmengEventLogger.h"

#include "engine/platform/UmengSdk.h"
#include "framework/resources/AppConfig.h"

void UmengEventLogger::Init(const std::string& channel) {
    engine::platform::UmengSdk::Instance().Start(AppConfig::UmengId(), channel);
}

void UmengEventLogger::LogEventTotal(const std::string& eventName, const std::string& key,
                                     const std::string& value) {
    engine::platform::UmengSdk::Instance().OnEvent(eventName, {{key, value}});
}
