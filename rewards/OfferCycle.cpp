/*
 * Runs a daily offer from a stored day record and a coroutine. Load must come before Restart, so
 * that the limit is judged by the stored count. Restart withdraws the button and starts Run, which
 * waits, offers and withdraws until CheckCanGet says the limit is reached. AddCount records what
 * was used, and SetShown tells listeners about each change.
 */
#include "rewards/OfferCycle.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/events/Messenger.h"
#include "online/TimeHelper.h"

namespace rewards {

namespace {

using json = nlohmann::ordered_json;

bool ReadInt(const json& o, const char* key, int& out) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer()) return false;
    const int64_t v = it->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

DayRecord DayRecord::Parse(const std::string& text) {
    DayRecord r;
    if (text.empty()) return r;
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so ends in
    // the warning below.
    const json o = json::parse(text, nullptr, false);
    // Read into a second record, so a good "day" beside a bad "count" does not come back half
    // filled.
    DayRecord read;
    if (!o.is_object() || !ReadInt(o, "day", read.day) || !ReadInt(o, "count", read.count)) {
        engine::Log::Warning("OfferCycle: the day record \"" + text.substr(0, 60) +
                             "\" is unreadable; it starts again at day 0, count 0");
        return r;
    }
    return read;
}

std::string DayRecord::ToJson() const {
    return json{{"day", day}, {"count", count}}.dump();
}

bool DayRecord::ResetIfNewDay(int today) {
    if (today < day) return false;
    // Storing tomorrow makes the reset happen once a day: on day 20441 `day` becomes 20442, and
    // later calls that day return false. The largest int is kept as it is, since adding 1 would
    // overflow.
    day = today == INT32_MAX ? today : today + 1;
    count = 0;
    return true;
}

int OfferWaitSeconds(int down, int up, const std::function<int(int, int)>& draw) {
    if (up <= down) return down;
    return draw(down, up);
}

OfferCycle::OfferCycle(Settings settings) : m_settings(std::move(settings)) {}

void OfferCycle::Load() {
    m_shown = false;
    m_record = DayRecord::Parse(engine::PlayerPrefs::GetString(m_settings.recordKey, ""));
}

void OfferCycle::Store() {
    engine::PlayerPrefs::SetString(m_settings.recordKey, m_record.ToJson());
    if (m_settings.flushRecord) engine::PlayerPrefs::Save();
}

void OfferCycle::SetShown(bool shown) {
    m_shown = shown;
    if (Messenger<bool>::CheckListener(m_settings.message))
        Messenger<bool>::Broadcast(m_settings.message, shown);
}

void OfferCycle::Stop() {
    if (m_owner && m_timer.Valid()) m_owner->StopCoroutine(m_timer);
    m_timer = {};
}

void OfferCycle::Restart(engine::Component& owner) {
    // Stopped before m_owner changes, because the running timer belongs to the previous owner.
    Stop();
    m_owner = &owner;
    SetShown(false);
    if (!CheckCanGet()) return;
    m_timer = owner.StartCoroutine(Run());
}

engine::Task OfferCycle::Run() {
    // Each round: wait, offer, withdraw; a new round only while today's limit is not reached.
    do {
        // The settings are asked again in each round, so changed rates apply from the next wait.
        const int wait = OfferWaitSeconds(m_settings.rateDown(), m_settings.rateUp(), [](int lo, int hi) {
            return engine::Random::Shared().Range(lo, hi);
        });
        co_await engine::Seconds(wait);
        SetShown(true);
        co_await engine::Seconds(m_settings.showTime());
        SetShown(false);
    } while (CheckCanGet());
}

bool OfferCycle::CheckCanGet() {
    if (m_record.ResetIfNewDay(TimeHelper::GetDays())) Store();
    return m_record.count < m_settings.limit();
}

void OfferCycle::AddCount(int n) {
    // Counted for today: a record of an earlier day starts again first.
    m_record.ResetIfNewDay(TimeHelper::GetDays());
    // The limit is not tested here. A running round reads the new count only when its show time
    // ends, so a button on offer stays until then.
    m_record.count += n;
    Store();
}

}  // namespace rewards
