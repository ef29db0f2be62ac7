#pragma once
// Events to AppsFlyer as rich in-app events with the value map {key: value}.
#include "analytics/BaseEventLogger.h"

class AppsFlyerLogger : public BaseEventLogger {
public:
    // The attribution side starts the SDK (attribution), so there is nothing to do here.
    void Init(const std::string&) override {}
    void LogEventTotal(const std::string& eventName, const std::string& key,
                       const std::string& value) override;
};
