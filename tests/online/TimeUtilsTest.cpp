// Device-clock conversions and the duration texts.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "online/TimeUtils.h"

namespace {

using namespace std::chrono;

int64_t Millis(sys_days day, milliseconds at) {
    return duration_cast<milliseconds>((day + at).time_since_epoch()).count();
}

TEST(TimeUtilsTest, DurationTexts) {
    struct Case {
        double seconds;
        const char* remain;  // GetRemainTimeString
        const char* format;  // GetTimeFormat
    };
    const Case cases[] = {
        {0, "00:00", "00:00:00"},
        {59, "00:59", "00:00:59"},
        {3599, "59:59", "00:59:59"},
        {3600, "01:00:00", "01:00:00"},
        {3661, "01:01:01", "01:01:01"},
        {90000, "25:00:00", "25:00:00"},
        {2 * 86400 + 5, "48:00:05", "48:00:05"},
        {360000, "100:00:00", "100:00:00"},
        // Taken to the nearest millisecond first: just under an hour is an hour.
        {3599.9996, "01:00:00", "01:00:00"},
        {59.4, "00:59", "00:00:59"},
        // Negative durations keep their sign per component; the clock text reads 0.
        {-5, "00:-05", "00:00:00"},
        {-65, "-01:-05", "00:00:00"},
        // Not a number reads as 0 rather than failing.
        {std::numeric_limits<double>::quiet_NaN(), "00:00", "00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeUtils::GetRemainTimeString(c.seconds), c.remain) << c.seconds;
        EXPECT_EQ(TimeUtils::GetTimeFormat(c.seconds), c.format) << c.seconds;
    }
    // Far beyond any timer: a text, not undefined behaviour.
    EXPECT_FALSE(TimeUtils::GetRemainTimeString(1e300).empty());
    EXPECT_FALSE(TimeUtils::GetTimeFormat(std::numeric_limits<double>::infinity()).empty());
}

TEST(TimeUtilsTest, HoursTexts) {
    struct Case {
        double hours;
        const char* text;
    };
    const Case cases[] = {
        {0, "0 mins"},
        {0.5, "30 mins"},
        {0.999, "59 mins"},
        {1, "1 hour"},
        {1.5, "1 hours"},
        {23.9, "23 hours"},
        {24, "1 day"},
        {36, "1 days"},
        {48, "2 days"},
        {-0.5, "-30 mins"},
        {1e12, "2147483647 days"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeUtils::GetTimeStr(c.hours), c.text) << c.hours;
}

TEST(TimeUtilsTest, SameDayIsLessThanOneWholeDayApart) {
    struct Case {
        int64_t a, b;
        bool same;
    };
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min(), kMax = std::numeric_limits<int64_t>::max();
    const Case cases[] = {
        {0, 86400 - 1, true},
        {0, 86400, false},
        {86400, 0, false},
        {86399, 0, true},
        // Not a calendar test: 23:00 and 01:00 of the next day are the same "day".
        {82800, 90000, true},
        {kMin, kMax, false},
        {kMax, kMin, false},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeUtils::isSameDay(c.a, c.b), c.same) << c.a << " " << c.b;
    EXPECT_EQ(TimeUtils::DayToSeconds(3), 259200);
    EXPECT_EQ(TimeUtils::DayToSeconds(-1), -86400);
    EXPECT_EQ(TimeUtils::DayToSeconds(std::numeric_limits<int>::max()), int64_t{2147483647} * 86400);
}

TEST(TimeUtilsTest, ConversionsReadTheDeviceClocks) {
    struct Case {
        const char* name;
        int32_t offset;      // local offset from UTC, seconds
        sys_days localDate;  // the device's local date at that moment
    };
    const sys_days march15 = 2026y / March / 15;
    const int64_t utc = Millis(march15, 18h + 30min + 250ms);  // 18:30:00.250 UTC
    const Case cases[] = {
        {"UTC", 0, march15},
        {"UTC+8, already the next day", 8 * 3600, march15 + days(1)},
        {"UTC-5", -5 * 3600, march15},
        {"UTC-14 (still 04:30 of the same day)", -14 * 3600, march15},
    };
    for (const auto& c : cases) {
        auto clock = std::make_shared<engine::ManualClock>(utc, c.offset);
        engine::Engine engine{clock};
        EXPECT_EQ(TimeUtils::GetTimestamp(), utc) << c.name;
        EXPECT_EQ(TimeUtils::GetCurrentUTSeconds(), utc / 1000) << c.name;
        // Both instants taken in one local zone: the UTC distance.
        EXPECT_EQ(TimeUtils::GetCurrentUTCMilliSeconds(), utc) << c.name;
        EXPECT_EQ(TimeUtils::GetLocalUTCSeconds(), utc / 1000) << c.name;
        EXPECT_EQ(TimeUtils::GetCurrentUTDay(), Millis(c.localDate, 0ms) / 1000) << c.name;
    }
}

}  // namespace
