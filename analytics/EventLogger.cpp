/*
 * Takes a reported event through three steps: it is recorded as given, its key and value are
 * cleaned, and Send hands the result to the loggers and then to AdReportUtil. Init has to run
 * before the outside loggers receive anything. Before that, and in the editor, events are still
 * recorded and still reach AdReportUtil.
 */
#include "analytics/EventLogger.h"

#include "analytics/AdReportUtil.h"
#include "analytics/AppsFlyerLogger.h"
#include "analytics/FacebookLogger.h"
#include "analytics/UmengEventLogger.h"
#include "engine/core/Log.h"
#include "engine/net/Reachability.h"
#include "engine/platform/AppInfo.h"
#include "framework/debug/Debugger.h"

namespace {

// Each character of `text` that is in `from` becomes its counterpart in `to`; '\0' drops it.
std::string Translate(const std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const size_t at = from.find(c);
        // A character's position in `from` selects its replacement, so both views must have the
        // same length.
        if (at == std::string_view::npos)
            out += c;
        else if (to[at] != '\0')
            out += to[at];
    }
    return out;
}

}  // namespace

void EventLogger::Init(const std::string& channel) {
    // Clearing first means a second Init replaces the loggers instead of sending each event twice.
    EventLoggers.clear();
    if (engine::platform::AppInfo::IsEditor()) return;
    EventLoggers.push_back(std::make_unique<UmengEventLogger>());
    EventLoggers.push_back(std::make_unique<FacebookLogger>());
    EventLoggers.push_back(std::make_unique<AppsFlyerLogger>());
    for (auto& logger : EventLoggers) logger->Init(channel);
}

void EventLogger::getAction(std::string& key) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the '\0' characters inside the view; as a plain C string the list would
    // end at the first one.
    key = Translate(key, " .:"sv, "\0\0_"sv);
}

void EventLogger::getKey(std::string& value) {
    using namespace std::string_view_literals;
    value = Translate(value, " .:"sv, "_\0_"sv);
}

void EventLogger::LogEventTotal(const std::string& eventName, const std::string& key,
                                const std::string& value) {
    LogEventTotal(eventName, key, value, false);
}

void EventLogger::LogEventTotal(const std::string& eventName, const std::string& key,
                                const std::string& value, bool extraAction) {
    m_recorded.push_back({eventName, key, value});
    // The limit is checked after adding: the 1001st event makes the size 1001, and the oldest is
    // dropped.
    if (m_recorded.size() > kRecordLimit) m_recorded.pop_front();
    std::string k = key;
    std::string v = value;
    // Only the copies are cleaned, so Recorded() keeps the sender's own text.
    if (!extraAction) {
        getAction(k);
        getKey(v);
    }
    Send(eventName, k, v);
}

void EventLogger::Send(const std::string& eventName, const std::string& key, const std::string& value) {
    for (auto& logger : EventLoggers) logger->LogEventTotal(eventName, key, value);
    if (tarvolen::Debugger::IsLog())
        engine::Log::Info("eventName :" + eventName + "----key : " + key + " -----value : " + value);
    AdReportUtil::ReportCustomEvent(eventName, key, value);
}

std::string EventLogger::GetNetworkstates() {
    return engine::net::Reachability::Current() == engine::net::NetworkReachability::NotReachable
               ? "No_network"
               : "has_network";
}
