/*
 * Connects the lower layers' hooks to the analytics singletons, once per process even when several
 * threads call it. The singletons are fetched inside the callbacks, so registering does not itself
 * ask for them.
 */
#include "analytics/RegisterAnalytics.h"

#include <mutex>

#include "analytics/AppsFlyerManager.h"
#include "analytics/EventLogger.h"
#include "framework/events/AnalyticsEvents.h"
#include "levels/catalogue/FeatureHooks.h"

void RegisterAnalytics() {
    static std::once_flag once;
    std::call_once(once, [] {
        AnalyticsEvents::Install([](const std::string& eventName, const std::string& key,
                                    const std::string& value, bool extraAction) {
            EventLogger::Instance().LogEventTotal(eventName, key, value, extraAction);
        });
        FeatureHooks::SetMediaSourceQuery([] { return AppsFlyerManager::Instance().MediaSource(); });
    });
}
