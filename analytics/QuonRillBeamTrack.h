#pragma once
// The kit's ad track: ad impressions and the two one-time install events ("first_launch",
// "channel_confirm"), queued under "ad_event_local_key_v2" and posted to the ad-event route.
// A delivered batch whose reply says records failed (FailedPutCount) queues those records again.
#include <string>
#include <vector>

#include "analytics/QuonRillBeamRequest.h"
#include "analytics/QuonRillTrackBase.h"

namespace QuonRillBeamNetwork {

class QuonRillBeamTrack : public QuonRillTrackBase<QuonRillBeamTrack, QuonRillBeamIncomeRecordModel> {
public:
    static constexpr const char* ad_event_local_key = "ad_event_local_key_v2";
    static constexpr const char* CONFIRM_CHANNEL_KEY = "confirm_channel";

    QuonRillBeamTrack();

    // Keeps the identity, sets the debug flag and reads the stored queue.
    void Config(const QuonRillBeamConfigModel& model);
    void TrackFirstLaunchEvent();
    void TrackChannelConfirmEvent();
    void TrackAdEvent(QuonAdEventNameEnum name, const std::string& ad_platform,
                      const std::string& placement_key, const std::string& placement_id);

protected:
    void SendBatch(std::vector<QuonRillBeamIncomeRecordModel> batch) override;

private:
    QuonRillBeamIncomeRecordModel Build(const std::string& eventName) const;
    void OnDelivered(const std::vector<QuonRillBeamIncomeRecordModel>& batch,
                     const QuonRillBeamAdRecordOutput& reply);
};

}  // namespace QuonRillBeamNetwork
