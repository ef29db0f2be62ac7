#pragma once
// The seven-day sign-in's rules without the engine: the reward tables, what a table entry pays,
// which sign-in type a press sends, what that type pays, how each day's button looks and when the
// player may sign before the server has answered.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sign {

constexpr int kDays = 7;
// Index = day of the cycle; one reward string or two joined by a comma.
inline constexpr std::array<const char*, kDays> kSignReward = {
    "gold_30", "gold_30", "hit_1", "gold_30", "gold_30", "hit_2", "gold_100,hit_2"};
inline constexpr std::array<const char*, kDays> kAdReward = {"gold_30", "gold_30",  "gold_100", "gold_30",
                                                             "gold_30", "gold_120", "gold_150"};

struct Reward {
    int32_t gold = 0;
    int32_t hit = 0;
    bool operator==(const Reward&) const = default;
};

// The count after a part's "_", times the multiple; 0 for a part without a readable count.
int32_t GetRewardNum(std::string_view part, int32_t multiple);
// Both texts (either may be empty), every "gold..." part to gold, every "hit..." part to hit.
Reward GetRewardFromConfig(std::string_view reward, std::string_view adReward, int32_t multiple);

// Whether `index` names one of the seven days.
constexpr bool IsDay(int32_t index) {
    return index >= 0 && index < kDays;
}

// "signType": 0 plain, 1 video only, 2 plain and video together.
int32_t SignType(int32_t currCanSign, int32_t currCanAd, bool fromVideo);
// Nothing is sent while neither sign-in is open.
bool CanSend(int32_t currCanSign, int32_t currCanAd);
// What an accepted sign-in of `type` pays for day `index`; nothing for a day out of range.
std::optional<Reward> PayFor(int32_t type, int32_t index, int32_t multiple);

enum class DaySprite { Pink, Blue, Purple };
struct DayLook {
    bool finished = false;
    DaySprite sprite = DaySprite::Blue;
    bool signedColour = false;
    float goldAlpha = 1;
    bool needLightBg = true;
    int32_t isCurr = 0;
    bool operator==(const DayLook&) const = default;
};
DayLook DrawDay(int32_t index, int32_t allSignCount, int32_t currCanSign);
// Days 2, 5 and 6 have a light background.
constexpr bool HasLightBackground(int32_t index) {
    return index == 2 || index == 5 || index == 6;
}
// The video button gives way to the countdown once neither sign-in is open today.
constexpr bool ShowsCountdown(int32_t currCanSign, int32_t currCanAd) {
    return currCanSign != 1 && currCanAd != 0;
}

// "lastSignDate": the UTC date and time as ISO 8601 ("2026-01-01T08:30:00Z").
std::string FormatSignDate(int64_t utcMilliseconds);
// The day number (since 1970) of a stored date; nothing for a text that is not one.
std::optional<int32_t> ParseSignDay(std::string_view text);
// Before the server answers: a player who never signed, or last signed on an earlier UTC day,
// may sign (and watch) today.
bool MaySignLocally(const std::optional<int32_t>& lastSignDay, int32_t today);

}  // namespace sign
