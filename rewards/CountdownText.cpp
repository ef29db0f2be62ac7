/*
 * Turns a remaining time into clock text, in whole seconds rounded down.
 */
#include "rewards/CountdownText.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace rewards {

namespace {

std::string Clock(int64_t hours, int64_t minutes, int64_t seconds, int hourDigits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0*lld:%02lld:%02lld", hourDigits, static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(seconds));
    return buffer;
}

}  // namespace

std::string LeftTimeText(double remainingSeconds) {
    // Written as a negation so that NaN also gives the dashes.
    if (!(remainingSeconds > 0)) return "--:--:--";
    constexpr double kMax = static_cast<double>(std::numeric_limits<int64_t>::max() / 2);
    // Capped first, since converting a double too large for int64_t is undefined.
    const auto total = static_cast<int64_t>(std::floor(std::min(remainingSeconds, kMax)));
    const int digits = remainingSeconds > 99.0 * 3600 ? 3 : 2;
    return Clock(total / 3600, total / 60 % 60, total % 60, digits);
}

std::string DayLeftText(const std::string& head, int64_t leftMilliseconds) {
    int64_t s = leftMilliseconds > 0 ? leftMilliseconds / 1000 : 0;
    // Whole days are dropped: 90061000 ms is 25:01:01 and reads 01:01:01.
    std::string text = head + Clock(s / 3600 % 24, s / 60 % 60, s % 60, 2);
    // Searches for a backslash followed by an n, two characters, not for a line break.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

}  // namespace rewards
