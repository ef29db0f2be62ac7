/*
 * Fills one record per event and appends it to the queue inherited from QuonRillTrackBase.
 * SendBatch posts a batch as a single JSON array and, if the request fails, hands the same records
 * back through Requeue.
 */
#include "analytics/QuonRillBeamCustomEventTrack.h"

#include "framework/storage/CommonDataManager.h"

namespace QuonRillBeamNetwork {

QuonRillBeamCustomEventTrack::QuonRillBeamCustomEventTrack()
    : QuonRillTrackBase(custom_event_local_key, &CustomRecordFromJson) {}

void QuonRillBeamCustomEventTrack::Config(const QuonRillBeamConfigModel& model) {
    ConfigQueue(model);
}

void QuonRillBeamCustomEventTrack::TrackCustomEvent(const std::string& event_name, const std::string& action,
                                                    const std::string& values,
                                                    const std::string& /*groups*/) {
    if (!IsConfigured()) return;
    QuonRillBeamCustomModel record;
    FillBase(record, event_name);
    // A first launch sends the current time; later launches send the stored text, or an empty one
    // if none is stored. This has to stay above StayTime(), which can store a value and so change
    // what is read here.
    record.init_time = IsFirstLaunch() ? QuonRillInstallTime::Now()
                                       : engine::PlayerPrefs::GetString(QuonRillInstallTime::KEY, "");
    // Reading the install time stores it when none is: the first record of an install fixes it.
    record.stay_time = QuonRillInstallTime::StayTime();
    record.time = QuonRillInstallTime::Now();
    record.action = action;
    record.values = values;
    record.groups = std::to_string(CommonDataManager::Instance().NetWorkGroupId());
    Append(record);
}

void QuonRillBeamCustomEventTrack::SendBatch(std::vector<QuonRillBeamCustomModel> batch) {
    QuonRillBeamRequest<QuonRillBeaCustomEventRecordOperation, QuonRillBeamCustomEventRecordInput,
                        QuonRillBeamCustomEventRecordOutput>
        request;
    // The text must be built before batch is moved into records below, or it would list no
    // records.
    request.API.input.Record = JsonHelper::listToJson(batch);
    engine::Ref<QuonRillBeamCustomEventTrack> self(this);
    // The callback needs the records after this call has returned; the shared pointer lets copies
    // of the lambda share one list.
    auto records = std::make_shared<std::vector<QuonRillBeamCustomModel>>(std::move(batch));
    // The custom reply carries no per-record outcome: a 2xx counts as delivered.
    request.Request(nullptr, [self, records](const NetworkError& error) {
        QuonRillBeamLogger::log(error.ToString());
        if (self) self->Requeue(*records);
    });
}

}  // namespace QuonRillBeamNetwork
