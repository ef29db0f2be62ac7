#include "analytics/EventLogger.h"

void EventLogger::LogEventTotal(const std::string& eventName, const std::string& key,
                                const std::string& value, bool extraAction) {
    std::string k;
    if (extraAction) {
        k = key;
    } else {
        for (char c : key) {
            if (c == ' ' || c == '.') continue;
            k += c == ':' ? '_' : c;
        }
    }
    m_recorded.push_back({eventName, std::move(k), value});
    if (m_recorded.size() > kRecordLimit) m_recorded.pop_front();
}
