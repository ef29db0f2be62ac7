/*
 * Holds the parsing and arithmetic behind the timed contests: text becomes a ContestConfig, and
 * from its times and reward bands come the phase, the timer waits and the gold of a place. The
 * functions keep no state and take the current time as an argument. Unusable input is answered
 * with an empty optional, a default or 0.
 */
#include "contests/ContestRules.h"

#include <charconv>
#include <limits>

namespace contests {

namespace {

// Trims spaces first because from_chars accepts none in front, then demands that the number fills
// the rest: " 10 " gives 10, while "4x", "+4", an empty part or a value beyond int gives nullopt.
std::optional<int> WholeNumber(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    int v = 0;
    if (s.empty()) return std::nullopt;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

void ReadTime(const nlohmann::json& j, const char* key, double& out) {
    if (j.contains(key) && j[key].is_number()) out = j[key].get<double>();
}

}  // namespace

std::optional<int> AddedScore(int score, int points) {
    // Added in 64 bits, so 2147483647 + 1 is seen as out of range instead of overflowing an int.
    const long long sum = static_cast<long long>(score) + points;
    if (sum > std::numeric_limits<int>::max() || sum < std::numeric_limits<int>::min()) return std::nullopt;
    return static_cast<int>(sum);
}

bool PainterCounts(PlayType playType, bool firstSolve) {
    return playType == PlayType::Normal && firstSolve;
}

std::optional<ContestConfig> ContestConfig::Parse(const std::string& text) {
    const auto j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    ContestConfig c;
    ReadTime(j, "nextTime", c.nextTime);
    ReadTime(j, "startTime", c.startTime);
    ReadTime(j, "endTime", c.endTime);
    ReadTime(j, "rewardEndTime", c.rewardEndTime);
    if (j.contains("activityVersion")) {
        if (j["activityVersion"].is_string()) c.activityVersion = j["activityVersion"].get<std::string>();
    }
    // ordered_json keeps the listed order, which decides the winner in RewardGoldOf when bands
    // overlap. Gold that is not an integer, such as 500.0, drops its own band and leaves the
    // others.
    if (j.contains("rewardConfig") && j["rewardConfig"].is_object())
        for (const auto& [key, gold] : j["rewardConfig"].items())
            if (gold.is_number_integer()) {
                const auto g = gold.get<long long>();
                if (g >= std::numeric_limits<int>::min() && g <= std::numeric_limits<int>::max())
                    c.rewardConfig.emplace_back(key, static_cast<int>(g));
            }
    if (j.contains("seed") && j["seed"].is_number_integer()) {
        const auto s = j["seed"].get<long long>();
        if (s >= std::numeric_limits<int>::min() && s <= std::numeric_limits<int>::max())
            c.seed = static_cast<int>(s);
    }
    return c;
}

nlohmann::ordered_json ContestConfig::ToJson() const {
    nlohmann::ordered_json bands = nlohmann::ordered_json::object();
    for (const auto& [key, gold] : rewardConfig) bands[key] = gold;
    return {{"nextTime", nextTime},
            {"startTime", startTime},
            {"endTime", endTime},
            {"rewardEndTime", rewardEndTime},
            {"activityVersion", activityVersion},
            {"rewardConfig", bands},
            {"seed", seed}};
}

int RewardGoldOf(const std::vector<std::pair<std::string, int>>& bands, int rank,
                 const std::function<void(const std::string& key)>& badKey) {
    for (const auto& [key, gold] : bands) {
        std::vector<std::string_view> parts;
        std::string_view rest = key;
        while (true) {
            const auto comma = rest.find(',');
            parts.push_back(rest.substr(0, comma));
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
        if (parts.size() == 1) {
            if (auto n = WholeNumber(parts[0]); n && *n == rank) return gold;
        } else if (parts.size() == 2) {
            auto a = WholeNumber(parts[0]);
            auto b = WholeNumber(parts[1]);
            // For rank 7 the key "4,10" gives a = 4 and b = 10 and matches; "10,4" matches by the
            // second half. A part that is no number, as in "4,", makes the key match nothing,
            // without a call to badKey.
            if (a && b && ((*a <= rank && rank <= *b) || (*b <= rank && rank <= *a))) return gold;
        } else if (badKey) {
            badKey(key);
        }
    }
    return 0;
}

ActivityState GetActivityState(double startTime, double endTime, double now) {
    if (now < startTime) return ActivityState::NoStart;
    if (now <= endTime) return ActivityState::GoOn;
    return ActivityState::End;
}

GoldIconState GetGoldIconState(int place) {
    switch (place) {
        case 1:
            return GoldIconState::Much;
        case 2:
            return GoldIconState::Three;
        case 3:
            return GoldIconState::Two;
        default:
            return GoldIconState::One;
    }
}

std::optional<double> BoundaryWait(double boundary, double now) {
    // Written as a negation so that a NaN time also yields no wait.
    if (!(boundary > now)) return std::nullopt;
    const float delay = static_cast<float>(boundary - now);
    if (!(delay > 0)) return std::nullopt;
    // A boundary 60 seconds ahead gives 61. The extra second carries the wait past the boundary,
    // where GetActivityState, which counts the end itself as running, gives End. It also covers
    // the float's rounding, at most half a second for delays below 2^24.
    return static_cast<double>(delay) + 1.0;
}

}  // namespace contests
