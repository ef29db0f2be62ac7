#pragma once
// The game's door into the in-house analytics kit: the custom-event report that the event
// logger forwards every event to, and the two starts the game controller makes.
#include <string>

class AdReportUtil {
public:
    // Tracks the event on the kit's custom track once a user id is stored; before that, and on
    // any failure of the track, the event is dropped (the caller is never told).
    static void ReportCustomEvent(const std::string& event_name, const std::string& actions,
                                  const std::string& value);

    // Once per process: sets up the kit's custom-event tracker.
    static void InitQuonCustomEvent();
    // With a stored user id: starts the kit's ad tracking (once per process) and answers true;
    // without one it does nothing and answers false.
    static bool InitQuonRillTrack();

    static bool CustomEventInited();
    static bool RillTrackStarted();
    // Tests: forget both starts.
    static void ResetForTest();
};
