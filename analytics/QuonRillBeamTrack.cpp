/*
 * Builds ad records from the configured identity, queues them through the base class and posts the
 * batches the base takes off the queue. A batch has already left the queue when it is sent, so
 * both the failure callback and OnDelivered must put back what the server did not keep.
 * TrackFirstLaunchEvent has to come before the other events, because Build stores the install time
 * whose absence marks a first launch.
 */
#include "analytics/QuonRillBeamTrack.h"

#include "analytics/QuonRillBeamCustomEventTrack.h"

namespace QuonRillBeamNetwork {

QuonRillBeamTrack::QuonRillBeamTrack() : QuonRillTrackBase(ad_event_local_key, &IncomeRecordFromJson) {}

void QuonRillBeamTrack::Config(const QuonRillBeamConfigModel& model) {
    ConfigQueue(model);
}

// Reads the config without a check, so callers test IsConfigured first. The install time is
// fetched before the stay time, so on a first launch both rest on the same stored text.
QuonRillBeamIncomeRecordModel QuonRillBeamTrack::Build(const std::string& eventName) const {
    QuonRillBeamIncomeRecordModel record;
    FillBase(record, eventName);
    record.country = m_configModel->country_code;
    record.pkgname = m_configModel->bundle_id;
    record.init_time = GetInitTimeString();
    record.stay_time = QuonRillInstallTime::StayTime();
    record.time = QuonRillInstallTime::Now();
    return record;
}

void QuonRillBeamTrack::TrackFirstLaunchEvent() {
    if (!IsConfigured() || !IsFirstLaunch()) return;
    QuonRillBeamIncomeRecordModel record = Build("first_launch");
    record.init_time = GetInitTimeString();
    // Build read the clock again after storing the install time, so the two could differ by some
    // milliseconds. The first launch is defined as the install moment itself, with a stay of 0.
    record.time = record.init_time;
    record.stay_time = 0;
    Append(record);
}

void QuonRillBeamTrack::TrackChannelConfirmEvent() {
    if (!IsConfigured() || engine::PlayerPrefs::HasKey(CONFIRM_CHANNEL_KEY)) return;
    // Stored before anything is sent: the event goes out once per install, even if the app dies now.
    engine::PlayerPrefs::SetString(CONFIRM_CHANNEL_KEY, "confirmed");
    engine::PlayerPrefs::Save();
    Append(Build("channel_confirm"));
    // Configured does not create the custom track. If that track is not set up yet, only the ad
    // track gets this event, and the key stored above stops a later call from repeating it.
    if (auto* custom = QuonRillBeamCustomEventTrack::Configured())
        custom->TrackCustomEvent("channel_confirm", "action", "first", "");
}

void QuonRillBeamTrack::TrackAdEvent(QuonAdEventNameEnum name, const std::string& ad_platform,
                                     const std::string& placement_key, const std::string& placement_id) {
    if (!IsConfigured()) return;
    QuonRillBeamIncomeRecordModel record = Build(ToString(name));
    record.ad_platform = ad_platform;
    record.placement_key = placement_key;
    record.placement_id = placement_id;
    Append(record);
}

void QuonRillBeamTrack::SendBatch(std::vector<QuonRillBeamIncomeRecordModel> batch) {
    QuonRillBeamRequest<QuonRillBeamAdRecordOperation, QuonRillBeamAdRecordInput, QuonRillBeamAdRecordOutput>
        request;
    request.API.input.Record = JsonHelper::listToJson(batch);
    engine::Ref<QuonRillBeamTrack> self(this);
    // Both callbacks share one copy of the batch. The JSON text is built before this move, which
    // empties the original.
    auto records = std::make_shared<std::vector<QuonRillBeamIncomeRecordModel>>(std::move(batch));
    request.Request(
        [self, records](const QuonRillBeamAdRecordOutput& reply) {
            if (self) self->OnDelivered(*records, reply);
        },
        [self, records](const NetworkError& error) {
            QuonRillBeamLogger::log(error.ToString());
            if (self) self->Requeue(*records);
        });
}

void QuonRillBeamTrack::OnDelivered(const std::vector<QuonRillBeamIncomeRecordModel>& batch,
                                    const QuonRillBeamAdRecordOutput& reply) {
    // With four records, a failed count of 1 and an empty id only in the third response, just the
    // third record is queued again.
    if (reply.data.FailedPutCount <= 0) return;
    std::vector<QuonRillBeamIncomeRecordModel> failed;
    // The responses answer the records in order; one without a record id was not kept.
    if (reply.data.RequestResponses.size() == batch.size())
        for (size_t i = 0; i < batch.size(); ++i)
            if (reply.data.RequestResponses[i].RecordId.empty()) failed.push_back(batch[i]);
    // When the reply does not say which, the whole batch goes again: a repeat beats a loss.
    if (failed.empty()) failed = batch;
    engine::Log::Warning("QuonRillBeam: the server kept " + std::to_string(batch.size() - failed.size()) +
                         " of " + std::to_string(batch.size()) +
                         " ad record(s); the others are queued again");
    // Requeue does not start an upload by itself, so a server that keeps refusing records is not
    // called in a tight loop. They wait for the next event, timer or focus.
    Requeue(failed);
}

}  // namespace QuonRillBeamNetwork
