#pragma once
// The in-house kit's custom-event track as the event logger and the ad reports reach it. The
// default forwards to the kit's own track (QuonRillBeamCustomEventTrack) when it exists and is
// configured, and drops the event otherwise; tests set a recording track instead.
#include <memory>
#include <string>

#include "engine/platform/SdkCallLog.h"

class CustomEventTrack {
public:
    virtual ~CustomEventTrack() = default;

    virtual void TrackCustomEvent(const std::string& eventName, const std::string& action,
                                  const std::string& value) = 0;

    // The track in use; a KitCustomEventTrack until one is set (null restores a fresh one).
    static CustomEventTrack& Instance();
    static void SetInstance(std::shared_ptr<CustomEventTrack> track);
};

class KitCustomEventTrack : public CustomEventTrack {
public:
    void TrackCustomEvent(const std::string& eventName, const std::string& action,
                          const std::string& value) override;
};

// Records "TrackCustomEvent:<name>" with "action" and "value".
class RecordingCustomEventTrack : public CustomEventTrack, public engine::platform::SdkCallLog {
public:
    void TrackCustomEvent(const std::string& eventName, const std::string& action,
                          const std::string& value) override {
        Record("TrackCustomEvent:" + eventName, {{"action", action}, {"value", value}});
    }
};
