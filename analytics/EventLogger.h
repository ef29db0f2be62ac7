#pragma once
// The one entry through which the game reports a named event. The key and value are
// normalised, handed to each outside analytics logger in a fixed order (Umeng, Facebook,
// AppsFlyer) and forwarded to the in-house kit's custom events:
//
//   EventLogger::Instance().LogEventTotal("start_game", "action", "connect_line");
//
// Key: spaces and "." removed, ":" becomes "_" ("Ver 2.0 beta:3" -> "Ver20beta_3"). Value:
// spaces become "_", "." removed, ":" becomes "_" ("Fill 1.5" -> "Fill_15"). The event name is
// never changed. Nothing is queued or retried here; a service that is not ready drops it.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "analytics/BaseEventLogger.h"
#include "framework/singleton/Singleton.h"

class EventLogger : public Singleton<EventLogger> {
public:
    static constexpr size_t kRecordLimit = 1000;

    struct LoggedEvent {
        std::string eventName, key, value;
        bool operator==(const LoggedEvent&) const = default;
    };

    // Empty until Init runs, and inside the editor.
    std::vector<std::unique_ptr<BaseEventLogger>> EventLoggers;

    EventLogger() { EventLoggers.reserve(3); }

    // Rebuilds the loggers and starts each with the player's test group ("group_0" to
    // "group_4") as channel. Inside the editor the list stays empty.
    void Init(const std::string& channel);

    void LogEventTotal(const std::string& eventName, const std::string& key, const std::string& value);
    // With extraAction true the key and value are passed on as given.
    void LogEventTotal(const std::string& eventName, const std::string& key, const std::string& value,
                       bool extraAction);

    // "has_network" while the engine reports any reachability, "No_network" otherwise.
    static std::string GetNetworkstates();
    // The key's normaliser.
    static void getAction(std::string& key);
    // The value's normaliser.
    static void getKey(std::string& value);

    // The newest kRecordLimit events as their senders passed them, for tests and the cheat panel.
    const std::deque<LoggedEvent>& Recorded() const { return m_recorded; }
    void ClearRecorded() { m_recorded.clear(); }

private:
    void Send(const std::string& eventName, const std::string& key, const std::string& value);

    std::deque<LoggedEvent> m_recorded;
};
