#pragma once
// The kit's custom track: every event of the event logger once a user id is known, and the
// ad events again in custom form, queued under "custom_event_local_key_v2" and posted to the
// custom-event route.
#include <string>
#include <vector>

#include "analytics/QuonRillBeamRequest.h"
#include "analytics/QuonRillTrackBase.h"

namespace QuonRillBeamNetwork {

class QuonRillBeamCustomEventTrack
    : public QuonRillTrackBase<QuonRillBeamCustomEventTrack, QuonRillBeamCustomModel> {
public:
    static constexpr const char* custom_event_local_key = "custom_event_local_key_v2";

    QuonRillBeamCustomEventTrack();

    void Config(const QuonRillBeamConfigModel& model);
    // Dropped before the first Config. `groups` is not read: the stored network group goes out.
    void TrackCustomEvent(const std::string& event_name, const std::string& action, const std::string& values,
                          const std::string& groups);

protected:
    void SendBatch(std::vector<QuonRillBeamCustomModel> batch) override;
};

}  // namespace QuonRillBeamNetwork
