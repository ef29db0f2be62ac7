#pragma once
// Events to Umeng analytics, each with the one-entry attribute map {key: value}.
#include "analytics/BaseEventLogger.h"

class UmengEventLogger : public BaseEventLogger {
public:
    // Starts the SDK with the app key of the app configuration and the channel.
    void Init(const std::string& channel) override;
    void LogEventTotal(const std::string& eventName, const std::string& key,
                       const std::string& value) override;
};
