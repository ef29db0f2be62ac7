#pragma once
// What the kit's two tracks share: the batching constants, the persisted queue and its upload
// in batches of four, the upload every 60 s and on regaining focus, and the install time.
// Records of a failed batch go back to the end of the queue; nothing is tracked before the
// track's Config.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "analytics/QuonRillBeamConfig.h"
#include "analytics/QuonRillBeamModels.h"
#include "analytics/QuonRillBeamQueue.h"
#include "analytics/QuonRillBeamTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/singleton/MonoSingleton.h"

namespace QuonRillBeamNetwork {

// The install time, shared by both tracks.
struct QuonRillInstallTime {
    static constexpr const char* KEY = "init_time";
    static bool IsFirstLaunch() { return !engine::PlayerPrefs::HasKey(KEY); }
    // The stored text; when none is stored, now, stored and saved first.
    static std::string GetInitTimeString();
    // The stored text read back; a stored text that does not read as a time counts as now (logged).
    static int64_t GetInitTime();
    // Whole milliseconds from the install time to now, clamped to 32 bits.
    static int32_t StayTime();
    static std::string Now() { return UtcTimeText(engine::Time::UtcNowMillis()); }
};

template <class T, class Record>
class QuonRillTrackBase : public tarvolen::MonoSingleton<T> {
public:
    static constexpr const char* date_time_format_string = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fff'Z'";

    size_t income_event_request_trigger_count = 1;
    size_t income_event_request_batch_count = 4;
    double income_event_request_interval = 60;

    static bool IsFirstLaunch() { return QuonRillInstallTime::IsFirstLaunch(); }
    static std::string GetInitTimeString() { return QuonRillInstallTime::GetInitTimeString(); }
    static int64_t GetInitTime() { return QuonRillInstallTime::GetInitTime(); }

    // The upload of the queue.
    virtual void SubmitAllIncomeEvents() {
        const size_t n = m_queue.size();
        if (n == 0) return;
        const size_t size = income_event_request_batch_count;
        std::vector<std::vector<Record>> batches;
        if (n > size) {
            // Whole batches only; the rest waits for the next upload.
            for (size_t b = 0; b < n / size; ++b) batches.push_back(m_queue.TakeFront(size));
        } else {
            batches.push_back(m_queue.TakeFront(n));
        }
        for (auto& batch : batches) SendBatch(std::move(batch));
    }

    bool IsConfigured() const { return m_configModel.has_value(); }
    const std::optional<QuonRillBeamConfigModel>& configModel() const { return m_configModel; }
    const std::deque<Record>& QueuedRecords() const { return m_queue.records(); }
    // The track that exists and is configured; null otherwise (never made here).
    static T* Configured() {
        T* track = engine::GameObject::FindObjectOfType<T>();
        return track && track->IsConfigured() ? track : nullptr;
    }

protected:
    QuonRillTrackBase(std::string queueKey, typename QuonRillBeamQueue<Record>::Parse parse)
        : m_queue(std::move(queueKey), parse) {}

    void Awake() override {
        auto asset = QuonRillBeamConfig::Load();
        if (!asset) {
            engine::Log::Error(QuonRillBeamConfig::MISSING);
            return;
        }
        QuonRillBeamAPIBaseHelper::ConfigAPIBaseInfo(QuonRillBeamAPIBaseInfo::FromAsset(*asset));
        this->InvokeRepeating("SubmitAllIncomeEvents", income_event_request_interval,
                              income_event_request_interval, [this] { SubmitAllIncomeEvents(); });
    }

    void OnApplicationFocus(bool focused) override {
        if (focused) SubmitAllIncomeEvents();
    }

    void ConfigQueue(const QuonRillBeamConfigModel& model) {
        m_configModel = model;
        QuonRillBeamAPIBaseHelper::SetInDebugMode(model.in_debug_mode);
        m_queue.Load();
    }

    void Append(const Record& record) {
        m_queue.Append(record);
        if (m_queue.size() >= income_event_request_trigger_count) SubmitAllIncomeEvents();
    }

    // Back to the end of the queue, behind what was queued meanwhile.
    void Requeue(const std::vector<Record>& records) {
        for (const Record& r : records) m_queue.Append(r);
    }

    void FillBase(BaseModel& record, const std::string& eventName) const {
        const QuonRillBeamConfigModel& c = *m_configModel;
        record.event_name = eventName;
        record.app_name = c.app_name;
        record.app_version = c.app_version;
        record.country_code = c.country_code;
        record.user_id = c.user_id;
        record.bundle_id = c.bundle_id;
        record.idfv = c.idfv;
        record.idfa = c.idfa;
        record.android_id = c.android_id;
        record.gaid = c.gaid;
        record.appsflyer = c.appsflyer;
        record.media_source = c.media_source;
    }

    virtual void SendBatch(std::vector<Record> batch) = 0;

    QuonRillBeamQueue<Record> m_queue;
    std::optional<QuonRillBeamConfigModel> m_configModel;
};

}  // namespace QuonRillBeamNetwork
