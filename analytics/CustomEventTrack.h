#pragma once
// The in-house kit's custom-event track as the event logger reaches it. The kit's own track
// (persisted queue, batched upload) plugs in here; until it does, the recording track keeps the
// events for the tests and the cheat panel.
#include <memory>
#include <string>

#include "engine/platform/SdkCallLog.h"

class CustomEventTrack {
public:
    virtual ~CustomEventTrack() = default;

    virtual void TrackCustomEvent(const std::string& eventName, const std::string& action,
                                  const std::string& value) = 0;

    // The track in use; a RecordingCustomEventTrack until one is set (null restores a fresh one).
    static CustomEventTrack& Instance();
    static void SetInstance(std::shared_ptr<CustomEventTrack> track);
};

// Records "TrackCustomEvent:<name>" with "action" and "value".
class RecordingCustomEventTrack : public CustomEventTrack, public engine::platform::SdkCallLog {
public:
    void TrackCustomEvent(const std::string& eventName, const std::string& action,
                          const std::string& value) override {
        Record("TrackCustomEvent:" + eventName, {{"action", action}, {"value", value}});
    }
};
