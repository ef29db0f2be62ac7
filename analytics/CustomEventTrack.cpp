#include "analytics/CustomEventTrack.h"

#include "engine/platform/ServiceSlot.h"

using Slot = engine::platform::ServiceSlot<CustomEventTrack, RecordingCustomEventTrack>;

CustomEventTrack& CustomEventTrack::Instance() {
    return Slot::Get();
}

void CustomEventTrack::SetInstance(std::shared_ptr<CustomEventTrack> track) {
    Slot::Set(std::move(track));
}
