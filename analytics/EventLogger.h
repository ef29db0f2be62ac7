#pragma once
// The analytics fan-out: every event goes to each outside analytics service and to the in-house
// kit's custom-event report.
//
//   EventLogger::Instance().LogEventTotal("start_game", "action", "connect_line", false);
//
// Until the services' loggers are built, the events they would receive are kept here (the
// newest kRecordLimit), so the cheat panel and the tests can read them.
#include <cstddef>
#include <deque>
#include <string>

#include "framework/singleton/Singleton.h"

class EventLogger : public Singleton<EventLogger> {
public:
    static constexpr size_t kRecordLimit = 1000;

    struct LoggedEvent {
        std::string eventName, key, value;
        bool operator==(const LoggedEvent&) const = default;
    };

    // With extraAction false the key loses its spaces and dots and every ":" becomes "_"; the
    // value is passed unchanged. Reports no failure.
    void LogEventTotal(const std::string& eventName, const std::string& key, const std::string& value,
                       bool extraAction);

    const std::deque<LoggedEvent>& Recorded() const { return m_recorded; }
    void ClearRecorded() { m_recorded.clear(); }

private:
    std::deque<LoggedEvent> m_recorded;
};
