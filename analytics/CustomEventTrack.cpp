/*
 * Hands out the current track through a service slot and lets the default one forward events to
 * the kit.
 */
#include "analytics/CustomEventTrack.h"

#include "analytics/QuonRillBeamCustomEventTrack.h"
#include "engine/core/Engine.h"
#include "engine/platform/ServiceSlot.h"

using Slot = engine::platform::ServiceSlot<CustomEventTrack, KitCustomEventTrack>;

CustomEventTrack& CustomEventTrack::Instance() {
    return Slot::Get();
}

void CustomEventTrack::SetInstance(std::shared_ptr<CustomEventTrack> track) {
    Slot::Set(std::move(track));
}

void KitCustomEventTrack::TrackCustomEvent(const std::string& eventName, const std::string& action,
                                           const std::string& value) {
    // Without a running engine the event is dropped before the kit's track is even looked up.
    if (!engine::Engine::Current()) return;
    // A null result means there is no configured track, and the event is dropped silently.
    if (auto* track = QuonRillBeamNetwork::QuonRillBeamCustomEventTrack::Configured())
        track->TrackCustomEvent(eventName, action, value, "");
}
