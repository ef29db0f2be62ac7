/*
 * Reads and writes the JSON of the game event routes. The reply accessors parse the stored reply
 * text anew when called and build plain structs through a few tolerant readers, so a missing field
 * becomes an empty string, zero or an empty list, and only a reply or event that is not an object
 * yields nullopt. The inputs go the other way: their constructors take the timestamp and client
 * values, the caller fills in the rest of the record, and ToJson writes it out.
 */
#include "backend/api/GameEventOperations.h"
#include <nlohmann/json.hpp>

namespace tarvolen::Network {

namespace jr = json_read;

namespace {

std::string Text(const ordered_json& o, const char* key) {
    return jr::String(jr::Member(o, key)).value_or("");
}
int32_t Int(const ordered_json& o, const char* key) {
    return jr::Int32(jr::Member(o, key)).value_or(0);
}
int64_t Long(const ordered_json& o, const char* key) {
    return jr::Int64(jr::Member(o, key)).value_or(0);
}

// Elements that are not objects are skipped, so the result can be shorter than the array and
// positions need not match: [{...}, 5, null] gives one element. A missing key or a non-array gives
// an empty list.
template <class T, class F>
std::vector<T> List(const ordered_json& o, const char* key, F read) {
    std::vector<T> out;
    const ordered_json* list = jr::Member(o, key);
    if (!list || !list->is_array()) return out;
    for (const auto& e : *list)
        if (e.is_object()) out.push_back(read(e));
    return out;
}

Network_RewardModel Reward(const ordered_json& o) {
    return {Text(o, "reward_type"), Text(o, "reward_detail")};
}

// Both branches are ordered_json so that the conditional has one type. An unset name is sent as
// null, and its key stays in the body.
ordered_json NameOrNull(const std::optional<std::string>& s) {
    return s ? ordered_json(*s) : ordered_json(nullptr);
}

}  // namespace

Network_EventOutputModel Network_EventOutputModel::FromJson(const ordered_json& o) {
    Network_EventOutputModel m;
    m.event_id = Text(o, "event_id");
    m.start_timestamp = Long(o, "start_timestamp");
    m.deadline_timestamp = Long(o, "deadline_timestamp");
    if (const ordered_json* config = jr::Member(o, "reward_config")) {
        m.reward_list = List<Network_RewardRangeModel>(*config, "reward_list", [](const ordered_json& r) {
            return Network_RewardRangeModel{Int(r, "floor_rank"), Int(r, "upper_rank"),
                                            List<Network_RewardModel>(r, "reward", Reward)};
        });
    }
    m.title = Text(o, "title");
    m.desc = Text(o, "desc");
    m.status = Text(o, "status");
    return m;
}

// Filled by position, so the order here must follow the struct's member order; swapping two string
// members there would still compile and mix up the values.
Network_UserRowModel Network_UserRowModel::FromJson(const ordered_json& o) {
    return {Text(o, "user_id"),           Text(o, "user_name"),       Text(o, "picture_url"), Int(o, "rank"),
            Text(o, "score_number_part"), Text(o, "score_unit_part"), Int(o, "vip_user")};
}

std::optional<Network_EventOutputModel> EventUpdateOutput::Event(const char* key) const {
    auto reply = ParseJson(output);
    const ordered_json* e = reply ? jr::Member(*reply, key) : nullptr;
    if (!e || !e->is_object()) return std::nullopt;
    return Network_EventOutputModel::FromJson(*e);
}

std::optional<Network_EventOutputModel> EventUpdateOutput::Network_currentEventOutputModel() const {
    return Event("current_event");
}
std::optional<Network_EventOutputModel> EventUpdateOutput::Network_finishedEventModel() const {
    return Event("finished_event");
}

std::vector<Network_EventOutputModel> EventUpdateOutput::Network_allEventOutputModel() const {
    std::vector<Network_EventOutputModel> all;
    if (auto c = Network_currentEventOutputModel()) all.push_back(std::move(*c));
    if (auto f = Network_finishedEventModel()) all.push_back(std::move(*f));
    return all;
}

std::string EventUpdateOutput::GetCurrentEventStatus() const {
    auto c = Network_currentEventOutputModel();
    return c ? c->status : std::string();
}

// Fixes the route at this call: changing userId later does not alter it. The event id is escaped
// because a raw '&' or '#' in it would end the query value early.
void LeaderboardUpdateOperation::SetRoute(const std::string& userId, const std::string& eventId) {
    this->userId = userId;
    m_route =
        RouteWithId("/tbc/game_event/leader_board/", userId) + "?event_id=" + EscapeUriComponent(eventId);
}

std::optional<Network_LeaderBoardModel> LeaderboardUpdateOutput::UserLeaderBoard() const {
    auto reply = ParseJson(output);
    if (!reply || !reply->is_object()) return std::nullopt;
    Network_LeaderBoardModel m;
    m.top_list = List<Network_UserRowModel>(*reply, "top_list", Network_UserRowModel::FromJson);
    m.nearby_list = List<Network_UserRowModel>(*reply, "nearby_list", Network_UserRowModel::FromJson);
    m.total_player_count = Int(*reply, "total_player_count");
    m.user_rank = Int(*reply, "user_rank");
    return m;
}

// The time is taken once, at construction, so repeated ToJson calls carry the same timestamp. The
// event id and both score parts stay empty until the caller sets them.
ScoreUpdateInput::ScoreUpdateInput() {
    record.timestamp = timestamp();
    record.client_name = GameName();
    record.client_version = client_version();
}

std::string ScoreUpdateInput::ToJson() const {
    ordered_json out = ordered_json::object();
    out["timestamp"] = record.timestamp;
    out["client_name"] = NameOrNull(record.client_name);
    out["client_version"] = record.client_version;
    out["event_id"] = record.event_id;
    out["score_number_part"] = record.score_number_part;
    out["score_unit_part"] = record.score_unit_part;
    return JsonText(out);
}

RewardUpdateInput::RewardUpdateInput() {
    record.client_name = GameName();
    record.client_version = client_version();
    record.timestamp = timestamp();
}

std::string RewardUpdateInput::ToJson() const {
    // ordered_json keeps insertion order, so the keys appear in the body in the order of these
    // assignments.
    ordered_json out = ordered_json::object();
    out["client_name"] = NameOrNull(record.client_name);
    out["client_version"] = record.client_version;
    out["timestamp"] = record.timestamp;
    out["event_id"] = record.event_id;
    return JsonText(out);
}

std::optional<Network_RewardOutputModel> RewardUpdateOutput::RewardOutputModel() const {
    auto reply = ParseJson(output);
    if (!reply || !reply->is_object()) return std::nullopt;
    Network_RewardOutputModel m;
    m.reward = List<Network_RewardModel>(*reply, "reward", Reward);
    // Without a "user_record" object the record keeps its defaults: {} gives a filled result with
    // no rewards, rank 0 and has_got_reward 0.
    if (const ordered_json* r = jr::Member(*reply, "user_record"); r && r->is_object()) {
        m.user_record = {Int(*r, "rank"),      Text(*r, "score_number_part"), Text(*r, "score_unit_part"),
                         Text(*r, "event_id"), Int(*r, "has_got_reward"),     Text(*r, "user_id")};
    }
    return m;
}

}  // namespace tarvolen::Network
