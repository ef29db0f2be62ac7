/*
 * Converts between milliseconds since the Unix epoch and the kit's fixed 24-character UTC text;
 * for four-digit years from 0 on, the two functions undo each other.
 */
#include "analytics/QuonRillBeamTime.h"

#include <chrono>
#include <cstdio>

namespace QuonRillBeamNetwork {

std::string UtcTimeText(int64_t utcMillis) {
    using namespace std::chrono;
    const sys_time<milliseconds> t{milliseconds(utcMillis)};
    // Floor rounds towards the earlier day, so times before 1970 work too: -1 gives
    // 1969-12-31T23:59:59.999Z.
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss hms{t - day};
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()), static_cast<int>(hms.subseconds().count()));
    return out;
}

std::optional<int64_t> ParseUtcTimeText(const std::string& text) {
    using namespace std::chrono;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0, used = 0;
    // The seven numbers can match even when the final Z does not, but then used stays 0. Requiring
    // 24 for both lengths rules out a missing Z and shortened fields.
    if (text.size() != 24 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3dZ%n", &y, &mo, &d, &h, &mi, &s, &ms, &used) !=
            7 ||
        used != 24)
        return std::nullopt;
    const year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // The calendar check refuses dates such as 30 February, and a leap second of 60 is refused as
    // well.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0 || ms < 0) return std::nullopt;
    const auto t = sys_days(ymd) + hours(h) + minutes(mi) + seconds(s) + milliseconds(ms);
    return duration_cast<milliseconds>(t.time_since_epoch()).count();
}

}  // namespace QuonRillBeamNetwork
