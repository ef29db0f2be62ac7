#include "online/TimeUtils.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"

namespace {

constexpr int64_t kMsPerSecond = 1000;
constexpr int64_t kMsPerMinute = 60 * kMsPerSecond;
constexpr int64_t kMsPerHour = 60 * kMsPerMinute;
constexpr int64_t kMsPerDay = 24 * kMsPerHour;
// The longest duration the texts take (about 29,000 years); longer ones are cut to it.
constexpr double kMaxDurationMs = 922337203685477.0;

// Seconds to whole milliseconds, to the nearest (halves away from zero). Not a number reads
// as 0, so a caller's bad value gives a text instead of undefined behaviour.
int64_t DurationMs(double seconds) {
    double ms = seconds * 1000.0;
    if (std::isnan(ms)) return 0;
    if (ms > kMaxDurationMs) ms = kMaxDurationMs;
    if (ms < -kMaxDurationMs) ms = -kMaxDurationMs;
    return std::llround(ms);
}

// A cast to a 32-bit integer that truncates toward zero and stays defined out of range.
int64_t TruncInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int64_t>(v);
}

// At least two digits with leading zeros; a negative number keeps its sign in front.
std::string D2(int64_t n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

bool TimeUtils::isSameDay(int64_t day1, int64_t day2) {
    int64_t diff = 0;
    if (__builtin_sub_overflow(day2, day1, &diff)) return false;
    return diff / 86400 == 0;
}

int64_t TimeUtils::GetTimestamp() {
    return engine::Time::UtcNowMillis();
}

int64_t TimeUtils::GetCurrentUTCMilliSeconds() {
    // Local now minus the epoch taken in local time: the device has one offset, so the two
    // local readings differ by the UTC distance.
    const int64_t localEpoch = static_cast<int64_t>(engine::Time::LocalOffsetSeconds()) * kMsPerSecond;
    return engine::Time::LocalNowMillis() - localEpoch;
}

int64_t TimeUtils::GetCurrentUTSeconds() {
    return engine::Time::UtcNowMillis() / kMsPerSecond;
}

int64_t TimeUtils::GetCurrentUTDay() {
    return FloorDiv(engine::Time::LocalNowMillis(), kMsPerDay) * 86400;
}

int64_t TimeUtils::GetLocalUTCSeconds() {
    return GetCurrentUTCMilliSeconds() / kMsPerSecond;
}

std::string TimeUtils::GetRemainTimeString(double _time) {
    const int64_t ms = DurationMs(_time);
    const int64_t days = ms / kMsPerDay;
    const int64_t hours = ms / kMsPerHour % 24;
    const int64_t minutes = ms / kMsPerMinute % 60;
    const int64_t seconds = ms / kMsPerSecond % 60;
    if (days <= 0 && hours <= 0) return D2(minutes) + ":" + D2(seconds);
    return D2(days * 24 + hours) + ":" + D2(minutes) + ":" + D2(seconds);
}

std::string TimeUtils::GetTimeFormat(double _time) {
    const int64_t ms = DurationMs(_time > 0 ? _time : 0);
    return D2(ms / kMsPerHour) + ":" + D2(ms / kMsPerMinute % 60) + ":" + D2(ms / kMsPerSecond % 60);
}

std::string TimeUtils::GetTimeStr(double hours) {
    if (hours < 1) return std::to_string(TruncInt(hours * 60)) + " mins";
    if (hours == 1) return "1 hour";
    const double d = hours / 24;
    if (d < 1) return std::to_string(TruncInt(d * 24)) + " hours";
    if (d == 1) return "1 day";
    return std::to_string(TruncInt(d)) + " days";
}

int64_t TimeUtils::DayToSeconds(int day) {
    return static_cast<int64_t>(day) * 86400;
}
