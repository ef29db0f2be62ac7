#pragma once
// The day record of the rate-the-app pacing, kept in the common data under "admodel":
//   {"day":20440,"count":0,"gameTime":7,"rateApp_time":0}
// and the pacing rules on it.
#include <cstdint>
#include <optional>
#include <string>

struct GameDayModel {
    int32_t day = 0;           // day number (since 1970) the record was last brought up to date
    int32_t count = 0;         // per-day counter; reset on a new day, raised by nothing
    int32_t gameTime = 0;      // levels finished today
    int32_t rateApp_time = 0;  // visits to the store's rating page today

    std::string ToJson() const;
    // nullopt (with the reason in `error`) for a text that yields no record, the empty one included.
    static std::optional<GameDayModel> FromJson(const std::string& text, std::string& error);

    // Takes over day `today` when the record is older: the day's first finished level counts 1.
    void TakeOverDay(int32_t today);
    // Whether the rate prompt is due: not for an organic install or a player who rated, and on
    // every `ratePop`-th level of the day while the day's visits stay below `rateLimit`.
    bool IsRateDue(const std::string& mediaSource, int ratedApp, int32_t ratePop, int32_t rateLimit) const;

    bool operator==(const GameDayModel&) const = default;
};

// Whether `value` is a multiple of a server-set `interval`: an interval of 0 matches nothing,
// 1 and -1 match everything.
bool IsMultipleOf(int32_t value, int32_t interval);
