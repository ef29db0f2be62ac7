#pragma once
// How the layers below analytics/ report a named event (the level flow, the backend's rating
// bridge): they stand below the event logger, so analytics/ installs it here from
// RegisterAnalytics(). Until then, and in a test that builds no analytics, an event goes nowhere.
//
//   AnalyticsEvents::LogEventTotal("start_game", "action", "connect_line");
//
// The arguments are the event logger's own (EventLogger::LogEventTotal, analytics/README.md):
// with extraAction false the logger normalises key and value.
#include <functional>
#include <string>

class AnalyticsEvents {
public:
    using Sink = std::function<void(const std::string& eventName, const std::string& key,
                                    const std::string& value, bool extraAction)>;

    // Replaces the sink; an empty one drops events again.
    static void Install(Sink sink);
    static const Sink& Installed();

    static void LogEventTotal(const std::string& eventName, const std::string& key, const std::string& value,
                              bool extraAction = false);
};
