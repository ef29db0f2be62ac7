#include "online/TimeHelper.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/api/Networker.h"
#include "backend/sync/ServerGameData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/debug/Debugger.h"
#include "framework/events/Messenger.h"

namespace {

namespace jr = tarvolen::json_read;
using tarvolen::ordered_json;
using tarvolen::Network::ErrorState;
using tarvolen::Network::NetworkError;

constexpr int64_t kMsPerDay = 86400000;
constexpr int64_t kDayEndMs = kMsPerDay - 1000;  // 23:59:59

int64_t SatAdd(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return r;
}
int64_t SatSub(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return r;
}
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The device's UTC time when the stored server time arrived.
struct Reference {
    bool set = false;
    int64_t utcMillis = 0;
};
Reference& Lunch() {
    static Reference r;
    return r;
}

// Every server time stored, by whichever writer, moves the reference to that moment; else the
// corrected clock would run ahead by the time since the last day-change reply.
void HookServerTime() {
    static const int id = tarvolen::ServerGameData::AddServerTimeListener([] {
        Lunch() = {true, engine::Time::UtcNowMillis()};
    });
    (void)id;
}
// At start-up, so a server time stored before the clock's first use is seen as well.
[[maybe_unused]] const bool kHooked = (HookServerTime(), true);

int64_t LunchMillis() {
    HookServerTime();
    Reference& r = Lunch();
    if (!r.set) r = {true, engine::Time::UtcNowMillis()};
    return r.utcMillis;
}

// 0 (none) when no engine runs: there is no server game data then.
int64_t StoredServerTime() {
    if (!engine::Engine::Current()) return 0;
    return tarvolen::ServerGameData::Instance()->serverTime();
}

// An integer, or the decimal text of one (blanks around it and a sign allowed).
std::optional<int64_t> ReadInt64(const ordered_json* value) {
    if (auto i = jr::Int64(value)) return i;
    auto text = jr::String(value);
    if (!text) return std::nullopt;
    size_t b = 0, e = text->size();
    while (b < e && std::isspace(static_cast<unsigned char>((*text)[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>((*text)[e - 1]))) --e;
    if (b < e && (*text)[b] == '+') ++b;
    int64_t v = 0;
    const char* first = text->data() + b;
    const char* last = text->data() + e;
    auto [end, ec] = std::from_chars(first, last, v);
    if (first == last || ec != std::errc() || end != last) return std::nullopt;
    return v;
}

}  // namespace

TimeHelper::DateTime TimeHelper::GetDateTimeNow() {
    const int64_t stored = StoredServerTime();
    const int64_t now = engine::Time::UtcNowMillis();
    if (stored <= 0) return DateTime(TimeSpan(now));
    return DateTime(TimeSpan(SatAdd(stored, SatSub(now, LunchMillis()))));
}

double TimeHelper::GetUTCSeconds() {
    return std::chrono::duration<double>(GetDateTimeNow() - EARLIEST).count();
}

int TimeHelper::GetDays() {
    const int64_t days = (GetDateTimeNow() - EARLIEST).count() / kMsPerDay;
    if (days > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (days < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(days);
}

double TimeHelper::GetLocalUTCSeconds() {
    return static_cast<double>(engine::Time::UtcNowMillis()) / 1000.0 - 10.0;
}

TimeHelper::TimeSpan TimeHelper::GetTodayLeftTime() {
    const int64_t stored = StoredServerTime();
    if (stored < 1) {
        const int64_t now = engine::Time::UtcNowMillis();
        return TimeSpan(SatSub(SatAdd(FloorDiv(now, kMsPerDay) * kMsPerDay, kDayEndMs), now));
    }
    // By the stored time's date, not the corrected now's: after midnight without a fresh
    // server time this is negative.
    const int64_t dayEnd = SatAdd(FloorDiv(stored, kMsPerDay) * kMsPerDay, kDayEndMs);
    const int64_t elapsed = SatSub(engine::Time::UtcNowMillis(), LunchMillis());
    return TimeSpan(SatSub(SatSub(dayEnd, stored), elapsed));
}

TimeHelper::TimeSpan TimeHelper::GetTodayLeftTimeForDelay() {
    const TimeSpan left = GetTodayLeftTime();
    return left < TimeSpan::zero() ? TimeSpan::zero() : left;
}

TimeHelper::DateTime TimeHelper::lunchTime() {
    return DateTime(TimeSpan(LunchMillis()));
}

void TimeHelper::Start() {
    StartCallNextDay();
}

void TimeHelper::StartCallNextDay() {
    if (!_coroutine.Done()) StopCoroutine(_coroutine);
    if (!m_retry.Done()) StopCoroutine(m_retry);
    m_retry = {};
    _coroutine = StartCoroutine(CallNextDay());
}

engine::Task TimeHelper::CallNextDay() {
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(GetTodayLeftTimeForDelay());
    co_await engine::RealSeconds(static_cast<double>(left.count()) + kPastDayEndSeconds);
    OnNextDayQuest();
}

void TimeHelper::OnNextDayQuest() {
    // The reply of the request on its way restarts the timer or schedules the retry.
    if (m_requestInFlight) return;
    engine::Ref<TimeHelper> self(this);
    try {
        auto& net = tarvolen::Networker::Instance();
        net.PushNotify("ServerTime", "");
        net.PushNotify("NextDay", "");
        net.Notify(
            [self](const ordered_json& data) {
                if (TimeHelper* t = self.Get()) t->OnGetServerTime(data);
            },
            [self](const NetworkError& error) {
                if (TimeHelper* t = self.Get()) t->OnFailServerGame(error);
            });
        m_requestInFlight = true;
    } catch (const std::exception& e) {
        // A request layer that cannot send (no configuration) must not end the day check.
        engine::Log::Error(std::string("TimeHelper: the day-change request could not be sent: ") + e.what());
        OnFailServerGame(NetworkError{ErrorState::Unknown, 0, e.what()});
    }
}

void TimeHelper::OnGetServerTime(const ordered_json& json) {
    m_requestInFlight = false;
    const auto serverTime = ReadInt64(jr::Member(json, "ServerTime"));
    if (!serverTime) {
        engine::Log::Warning(
            "TimeHelper: the day-change reply has no readable \"ServerTime\"; asking again in 30 s");
        OnFailServerGame(NetworkError{ErrorState::Error, 1, "the reply has no readable \"ServerTime\""});
        return;
    }
    tarvolen::ServerGameData::Instance()->SetServerTime(*serverTime);
    const bool nextDay = jr::IntOrText(jr::Member(json, "NextDay")) == 1;

    // Armed before the broadcast, so a listener that raises cannot end the day check.
    StartCallNextDay();

    if (!nextDay) return;
    const int today = GetDays();
    if (today == m_lastNextDay) return;  // already announced (crossing replies, a restart)
    if (!Messenger<>::CheckListener(MessageDefines::OnNextDay)) return;
    m_lastNextDay = today;
    Messenger<>::Broadcast<MessageDefines::OnNextDay>();
}

void TimeHelper::OnFailServerGame(const NetworkError& error) {
    m_requestInFlight = false;
    tarvolen::Debugger::LogWarning("TimeHelper: the day-change request failed (" + error.ToString() +
                                   "); asking again in 30 s");
    if (!m_retry.Done()) return;  // one retry at a time
    m_retry = StartCoroutine(YieldAskForNextDayRequest(static_cast<float>(kRetrySeconds)));
}

engine::Task TimeHelper::YieldAskForNextDayRequest(float fYield) {
    co_await engine::Seconds(fYield);
    m_retry = {};
    OnNextDayQuest();
}
