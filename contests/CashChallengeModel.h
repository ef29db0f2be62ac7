#pragma once
// The cash challenge's records and the rules that need no engine: the state by time, the award
// rule, the daily target, the day number, the progress bar toward the top 10 and the winner's
// address checks. Records read defensively: a malformed text gives nothing, and the caller keeps
// a new record.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

enum class CashChallengeState : int32_t { None = 0, Show = 1, Start = 2, Reward = 3 };

struct CashChallengeConfigModel {
    // Place "1".."10" to the prize in dollars, in the order the server gave them.
    std::vector<std::pair<std::string, int32_t>> rewardConfig;
    int64_t rewardEndTime = 0;
    std::string activityVersion;
    int64_t nextTime = 0;
    int32_t totalMoney = 0;
    int64_t startTime = 0;
    int64_t showTime = 0;
    int64_t endTime = 0;

    // The prize of a place; nothing when the table lacks it.
    std::optional<int32_t> Prize(int place) const;

    nlohmann::ordered_json ToJson() const;
    static std::optional<CashChallengeConfigModel> FromJson(const nlohmann::ordered_json& value);
};

struct CashChallengeUserData {
    // GameType member name ("LineGame") to the challenge levels passed.
    std::map<std::string, int32_t> levelFinished;
    int32_t diamondNum = 0;
    int32_t rank = 0;

    nlohmann::ordered_json ToJson() const;
    static std::optional<CashChallengeUserData> FromJson(const nlohmann::ordered_json& value);
};

struct CashChallengeRankModel {
    int32_t rank = 0;
    std::string userName;
    std::string userId;
    std::string userLogo;
    int32_t isVip = 0;
    int32_t diamonds = 0;
    std::string money;

    nlohmann::ordered_json ToJson() const;
    static std::optional<CashChallengeRankModel> FromJson(const nlohmann::ordered_json& value);
};

namespace contests::cash {

inline constexpr int kOnceAddDiamond = 5;

// The state at `now` (seconds since 1970) and the boundary that ends it, if any.
struct StateAt {
    CashChallengeState state = CashChallengeState::None;
    std::optional<int64_t> nextBoundary;  // none after the claiming period
    int slot = -1;                        // 0 show, 1 start, 2 end, 3 reward end
};
StateAt StateByTime(const CashChallengeConfigModel& config, double now);

// The day number L: min(whole days left until `endTime`, truncated toward zero, + 1, 1).
int LeftDay(int64_t endTime, double now);

// Whether the n-th challenge level of a game type passed today earns an award on day L.
bool AwardsDiamonds(int n, int leftDay);

// The most diamonds one game type can give in a day on day L.
int DiamondTarget(int leftDay);

// The bar toward the top 10 for `diamonds` against the current places (best first); an empty
// list reads as T10 = 1, T1 = 2, ten places.
struct Progress {
    double width = 0;
    bool showTop10Tip = true;  // otherwise the top-1 tip
    int top10 = 1, top1 = 2, places = 10;
};
Progress ProgressOf(int diamonds, const std::vector<int>& currentTop10);

// A winner's address good enough to send: one "@", a local part and a dotted domain, no spaces
// or control characters, within the usual lengths.
bool IsEmailAddress(const std::string& text);

// The address may only travel encrypted: an https endpoint, or plain http to this machine's own
// loopback (a developer's or a test's server).
bool IsPrivateEndpoint(const std::string& baseUrl);

}  // namespace contests::cash
