#pragma once
// The contests' rules that need no engine: how a contest score grows, which solved levels a
// contest counts, the configuration record both timed contests share, its reward bands, the
// phase of a contest by the clock and the coin picture of a place. The level flow's own rule of
// the cash challenge's next level is levels::NextChallengeLevel (levels/catalogue/PlayRules.h).
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/types/GameType.h"

namespace contests {

// score + points; nullopt when the sum leaves the int range (the caller keeps the score).
std::optional<int> AddedScore(int score, int points);

// The painter contest scores a level's first solve in normal play, nothing else.
bool PainterCounts(PlayType playType, bool firstSolve);

// The server's record of one contest edition. Times are UTC seconds since 1970.
struct ContestConfig {
    double nextTime = 0;
    double startTime = 0;
    double endTime = 0;
    double rewardEndTime = 0;
    std::string activityVersion;
    // Band key ("3", "4,10") to gold, in the order the server listed them.
    std::vector<std::pair<std::string, int>> rewardConfig;
    int seed = 0;

    // Members by name; a missing or mistyped member keeps its default. None when the text is
    // not JSON or not an object.
    static std::optional<ContestConfig> Parse(const std::string& text);
    nlohmann::ordered_json ToJson() const;
};

// The gold of a 1-based place: the first band that holds it ("N" or "A,B" in either order);
// 0 without one. A key of more than two parts goes to `badKey` and is skipped.
int RewardGoldOf(const std::vector<std::pair<std::string, int>>& bands, int rank,
                 const std::function<void(const std::string& key)>& badKey = {});

enum class ActivityState { NoStart = 0, GoOn = 1, End = 2 };
// Before the start, running (the end itself still counts), or over.
ActivityState GetActivityState(double startTime, double endTime, double now);

// The coin picture of a place's gold: Much for 1, Three for 2, Two for 3, One otherwise.
enum class GoldIconState { One = 0, Two = 1, Three = 2, Much = 3 };
GoldIconState GetGoldIconState(int place);

// What a timer waits, in real seconds, for a boundary `delay` seconds ahead: delay + 1 as the
// 32-bit float the timer carries; none for a boundary not in the future.
std::optional<double> BoundaryWait(double boundary, double now);

}  // namespace contests
