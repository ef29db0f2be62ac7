/*
 * Sends each event straight to the SDK as a one-entry map, then logs a fixed line without the
 * event's content.
 */
#include "analytics/AppsFlyerLogger.h"

#include "engine/core/Log.h"
#include "engine/platform/AppsFlyerSdk.h"

void AppsFlyerLogger::LogEventTotal(const std::string& eventName, const std::string& key,
                                    const std::string& value) {
    engine::platform::AppsFlyerSdk::Instance().TrackRichEvent(eventName, {{key, value}});
    engine::Log::Info("AppsFlyer TrackEvent");
}
