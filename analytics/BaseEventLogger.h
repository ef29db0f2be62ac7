#pragma once
// One outside analytics service as the event logger feeds it: started with the player's test
// group as channel, then handed every event with its normalised key and value.
#include <string>

class BaseEventLogger {
public:
    virtual ~BaseEventLogger() = default;

    virtual void Init(const std::string& channel) = 0;
    virtual void LogEventTotal(const std::string& eventName, const std::string& key,
                               const std::string& value) = 0;
};
