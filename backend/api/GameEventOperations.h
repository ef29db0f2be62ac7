#pragma once
// The "/tbc/game_event/" routes: event feeds, a leaderboard, score upload and
// reward claim, with the records their replies carry.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/http/APIInput.h"
#include "backend/http/APIOperation.h"
#include "backend/http/APIOutput.h"

namespace tarvolen::Network {

struct Network_RewardModel {
    std::string reward_type;
    std::string reward_detail;
};

struct Network_RewardRangeModel {
    int32_t floor_rank = 0;
    int32_t upper_rank = 0;
    std::vector<Network_RewardModel> reward;
};

struct Network_EventOutputModel {
    std::string event_id;
    int64_t start_timestamp = 0;                        // ms
    int64_t deadline_timestamp = 0;                     // ms
    std::vector<Network_RewardRangeModel> reward_list;  // "reward_config"."reward_list"
    std::string title;
    std::string desc;
    std::string status;

    static Network_EventOutputModel FromJson(const ordered_json& json);
};

struct Network_UserRowModel {
    std::string user_id;
    std::string user_name;
    std::string picture_url;
    int32_t rank = 0;
    std::string score_number_part;
    std::string score_unit_part;
    int32_t vip_user = 0;

    static Network_UserRowModel FromJson(const ordered_json& json);
};

struct Network_LeaderBoardModel {
    std::vector<Network_UserRowModel> top_list;
    std::vector<Network_UserRowModel> nearby_list;
    int32_t total_player_count = 0;
    int32_t user_rank = 0;
};

struct Network_UserRecordModel {
    int32_t rank = 0;
    std::string score_number_part;
    std::string score_unit_part;
    std::string event_id;
    int32_t has_got_reward = 0;
    std::string user_id;
};

struct Network_RewardOutputModel {
    std::vector<Network_RewardModel> reward;
    Network_UserRecordModel user_record;
};

// GET "/tbc/game_event/event_feeds/" + id.
class EventUpdateOperation : public APIOperation {
public:
    EventUpdateOperation() : APIOperation("GET") {}
    std::string route() const override { return RouteWithId("/tbc/game_event/event_feeds/", userId); }
};
class EventUpdateInput : public APIInput {
public:
    std::string ToJson() const override { return {}; }
};
class EventUpdateOutput : public APIOutput {
public:
    // "current_event" and "finished_event"; none when absent or unreadable.
    std::optional<Network_EventOutputModel> Network_currentEventOutputModel() const;
    std::optional<Network_EventOutputModel> Network_finishedEventModel() const;
    // Both that exist, the current one first.
    std::vector<Network_EventOutputModel> Network_allEventOutputModel() const;
    // The current event's status; empty without a current event.
    std::string GetCurrentEventStatus() const;
    bool IsCurrentEventOnGoing() const { return GetCurrentEventStatus() == "ongoing"; }

private:
    std::optional<Network_EventOutputModel> Event(const char* key) const;
};

// GET "/tbc/game_event/leader_board/" + id + "?event_id=" + event id.
class LeaderboardUpdateOperation : public APIOperation {
public:
    LeaderboardUpdateOperation() : APIOperation("GET") {}
    void SetRoute(const std::string& userId, const std::string& eventId);
    std::string route() const override { return m_route; }

private:
    std::string m_route;
};
class LeaderboardUpdateInput : public APIInput {
public:
    std::string ToJson() const override { return {}; }
};
class LeaderboardUpdateOutput : public APIOutput {
public:
    // The whole reply; none when it is not a JSON object.
    std::optional<Network_LeaderBoardModel> UserLeaderBoard() const;
};

// The body of a score upload: its three leading values are taken when the input is made.
struct ScoreUpdateRecord {
    int64_t timestamp = 0;
    std::optional<std::string> client_name;
    std::string client_version;
    std::string event_id;
    std::string score_number_part;
    std::string score_unit_part;
};

// POST "/tbc/game_event/update_score/" + id.
class ScoreUpdateOperation : public APIOperation {
public:
    ScoreUpdateOperation() : APIOperation("POST") {}
    std::string route() const override { return RouteWithId("/tbc/game_event/update_score/", userId); }
};
class ScoreUpdateInput : public APIInput {
public:
    ScoreUpdateInput();
    ScoreUpdateRecord record;
    std::string ToJson() const override;
};
class ScoreUpdateOutput : public APIOutput {};

struct RewardUpdateRecord {
    std::optional<std::string> client_name;
    std::string client_version;
    int64_t timestamp = 0;
    std::string event_id;
};

// POST "/tbc/game_event/get_leader_board_reward/" + id.
class RewardUpdateOperation : public APIOperation {
public:
    RewardUpdateOperation() : APIOperation("POST") {}
    std::string route() const override {
        return RouteWithId("/tbc/game_event/get_leader_board_reward/", userId);
    }
};
class RewardUpdateInput : public APIInput {
public:
    RewardUpdateInput();
    RewardUpdateRecord record;
    std::string ToJson() const override;
};
class RewardUpdateOutput : public APIOutput {
public:
    // None when the reply is not a JSON object.
    std::optional<Network_RewardOutputModel> RewardOutputModel() const;
};

}  // namespace tarvolen::Network
