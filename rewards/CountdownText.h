#pragma once
// The countdown texts of the daily features, without the engine: hours are whole hours (never
// rounded up, so 1 h 45 min reads 01:45:00), minutes and seconds two digits each.
#include <cstdint>
#include <string>

namespace rewards {

// A countdown to an end: "--:--:--" once nothing is left; "HH:MM:SS" with the total hours, three
// digits wide past 99 hours ("120:00:00").
std::string LeftTimeText(double remainingSeconds);

// The time left in the day after `head`: hours 0-23; all zero for nothing left. Every
// backslash-n pair in the result becomes a line break, so a translated head can break the line.
std::string DayLeftText(const std::string& head, int64_t leftMilliseconds);

}  // namespace rewards
