#pragma once
// Time conversions and duration texts on the device clock (the engine's clocks); nothing here
// is corrected by the server: TimeHelper is the game's corrected clock.
#include <chrono>
#include <cstdint>
#include <string>

class TimeUtils {
public:
    // 1970-01-01 00:00:00.000 UTC.
    static constexpr std::chrono::sys_time<std::chrono::milliseconds> Epoch{};

    // True when the two second counts lie less than one whole day apart (not a calendar test).
    static bool isSameDay(int64_t day1, int64_t day2);
    // Milliseconds since 1970 by the device's UTC clock.
    static int64_t GetTimestamp();
    // Milliseconds from 1970-01-01 00:00 to now, both taken in the device's local time zone.
    static int64_t GetCurrentUTCMilliSeconds();
    // Whole seconds since 1970 by the device's UTC clock.
    static int64_t GetCurrentUTSeconds();
    // Seconds from 1970 to today's local date at 00:00, read as if it were UTC.
    static int64_t GetCurrentUTDay();
    // GetCurrentUTCMilliSeconds in whole seconds.
    static int64_t GetLocalUTCSeconds();

    // "mm:ss" under an hour, else "hh:mm:ss" with the total hours.
    static std::string GetRemainTimeString(double _time);
    // "hh:mm:ss" with the total hours; a negative time reads as 0.
    static std::string GetTimeFormat(double _time);
    // "30 mins", "1 hour", "5 hours", "1 day", "2 days".
    static std::string GetTimeStr(double hours);
    static int64_t DayToSeconds(int day);
};
