#pragma once
// The leaderboards' records: one entry (RankModel), a contest board with the player's own
// entry merged in (Rank), the self report sent with every board request (RankNotify), and a
// received level-count board (RankShow of RankShowModel rows). Engine-free, with table tests.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct RankModel {
    std::string userId;
    std::string userName;
    std::string userLogo;
    int32_t level = 0;
    int32_t isVip = 0;
    std::string activeDate;
    int32_t rank = 0;

    // Members read by name; a missing or mistyped member keeps its default.
    static RankModel FromJson(const nlohmann::json& j);
    nlohmann::ordered_json ToJson() const;

    // >0 when this entry ranks before `other`, <0 after, 0 only for the very same standing.
    // More levels first; equal levels: the earlier activity first; then the user id, so the
    // order is total and never depends on the sort's luck. No subtraction: no overflow.
    int CompareTo(const RankModel& other) const;
};

// Seconds since 1970 of an activity date ("2026-01-02 03:04:05", "T" also allowed); a missing
// or unreadable one counts as the earliest possible time.
int64_t ActiveDateSeconds(const std::string& text);

struct Rank {
    std::vector<std::shared_ptr<RankModel>> rankList;
    std::shared_ptr<RankModel> userRank;
    int32_t selfRank = 0;

    // Puts the own entry in place of the first entry with its user id (or appends it), sorts
    // by CompareTo (stable) and sets selfRank to its 1-based place. Without an own entry only
    // sorts and leaves selfRank 0.
    void RankOrder();
    int32_t GetSelfRank() const { return selfRank; }
};

struct RankNotify {
    int32_t level = 0;
    int32_t isVip = 0;
    std::string userLogo;
    std::string userName;

    RankNotify(int32_t level, int32_t isVip, std::string logo, std::string userName);
    // {"level":..,"isVip":..,"userLogo":..,"userName":..} in this order.
    std::string ToJsonText() const;
};

struct RankShowModel {
    int32_t level = 0;
    std::string userLogo;
    std::string userName;
    int32_t isVip = 0;

    RankShowModel(int32_t level, std::string userLogo, int32_t isVip, std::string userName);

    // One row text "level,userLogo,isVip,userName". A logo may itself hold commas (a picture
    // address): the flag is the first whole number after the logo. The name ends at its first
    // comma. None for fewer than four parts or a level or flag that is not a whole number.
    static std::optional<RankShowModel> ParseRow(const std::string& text);
};

struct RankShow {
    std::vector<RankShowModel> rankList;  // best first: row i is place i + 1
    std::shared_ptr<RankModel> userRank;  // the player's own entry; may be null

    // A board object {"rankList": [row texts], "userRank": {...}}; none when a key is missing,
    // the list is not a list, or any row is malformed.
    static std::shared_ptr<RankShow> Parse(const nlohmann::json& board);
};
