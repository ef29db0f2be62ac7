/*
 * Calculates the sign-in's outcomes from arguments and constant tables alone, answering bad input
 * with zero or nothing instead of an error. SignType turns a press into a type, PayFor picks the
 * table entries for that type, and GetRewardFromConfig adds up their parts. FormatSignDate and
 * ParseSignDay are a pair: the parser reads back the date part that the formatter writes, and
 * MaySignLocally compares the day number it yields.
 */
#include "rewards/sign/SignRules.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <limits>

namespace sign {

namespace {

// Sums and products are formed in 64 bits and cut back here, so a huge count or multiple stops at
// the int32_t limit instead of overflowing.
int32_t Saturated(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Adds to `out` rather than setting it, so the plain and the video text can be run one after the
// other. With multiple 2, "gold_100,hit_2" adds 200 gold and 4 hit.
void AddParts(std::string_view text, int32_t multiple, Reward& out) {
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        if (part.starts_with("gold")) out.gold = Saturated(int64_t{out.gold} + GetRewardNum(part, multiple));
        if (part.starts_with("hit")) out.hit = Saturated(int64_t{out.hit} + GetRewardNum(part, multiple));
        // Needed after the last part: npos + 1 wraps to 0, nothing would be removed and the loop
        // would not end.
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
}

bool ReadNumber(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int32_t GetRewardNum(std::string_view part, int32_t multiple) {
    const size_t underscore = part.find('_');
    if (underscore == std::string_view::npos) return 0;
    const std::string_view digits = part.substr(underscore + 1);
    int32_t n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Trailing characters void the whole count: "gold_30x" pays 0, not 30.
    if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
    return Saturated(int64_t{n} * multiple);
}

Reward GetRewardFromConfig(std::string_view reward, std::string_view adReward, int32_t multiple) {
    Reward out;
    AddParts(reward, multiple, out);
    AddParts(adReward, multiple, out);
    return out;
}

int32_t SignType(int32_t currCanSign, int32_t currCanAd, bool fromVideo) {
    if (fromVideo && currCanAd == 0) return currCanSign == 1 ? 2 : 1;
    return 0;
}

bool CanSend(int32_t currCanSign, int32_t currCanAd) {
    return currCanSign == 1 || currCanAd == 0;
}

// Day 6 with type 2 and multiple 1 joins "gold_100,hit_2" and "gold_150" into 250 gold and 2 hit.
// An unknown type is not refused; it yields a Reward of zeros.
std::optional<Reward> PayFor(int32_t type, int32_t index, int32_t multiple) {
    if (!IsDay(index)) return std::nullopt;
    const char* plain = type == 0 || type == 2 ? kSignReward[index] : "";
    const char* video = type == 1 || type == 2 ? kAdReward[index] : "";
    return GetRewardFromConfig(plain, video, multiple);
}

DayLook DrawDay(int32_t index, int32_t allSignCount, int32_t currCanSign) {
    if (index == allSignCount && currCanSign == 1) return {false, DaySprite::Pink, false, 1.0f, false, 1};
    // The count still points at today after a plain sign-in, so today with a status other than 1
    // is drawn as finished.
    if (index == allSignCount) return {true, DaySprite::Purple, true, 0.5f, true, currCanSign};
    if (index > allSignCount) return {false, DaySprite::Blue, false, 1.0f, true, 0};
    return {true, DaySprite::Purple, true, 0.5f, true, 0};
}

std::string FormatSignDate(int64_t utcMilliseconds) {
    using namespace std::chrono;
    const sys_time<milliseconds> t{milliseconds(utcMilliseconds)};
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss hms{floor<seconds>(t - day)};
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buffer;
}

std::optional<int32_t> ParseSignDay(std::string_view text) {
    // The date part is what counts; a time after it must at least start as one.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    if (text.size() > 10 && text[10] != 'T') return std::nullopt;
    int y = 0, m = 0, d = 0;
    if (!ReadNumber(text.substr(0, 4), y) || !ReadNumber(text.substr(5, 2), m) ||
        !ReadNumber(text.substr(8, 2), d))
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // Catches texts such as "2026-02-30", whose numbers read well but name no day.
    if (!ymd.ok()) return std::nullopt;
    return static_cast<int32_t>(sys_days{ymd}.time_since_epoch().count());
}

bool MaySignLocally(const std::optional<int32_t>& lastSignDay, int32_t today) {
    return !lastSignDay || *lastSignDay < today;
}

}  // namespace sign
