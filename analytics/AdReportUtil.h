#pragma once
// The game's door into the in-house analytics kit. For now only the custom-event report that
// the event logger forwards every event to.
#include <string>

class AdReportUtil {
public:
    // Tracks the event on the kit's custom track once a user id is stored; before that, and on
    // any failure of the track, the event is dropped (the caller is never told).
    static void ReportCustomEvent(const std::string& event_name, const std::string& actions,
                                  const std::string& value);
};
