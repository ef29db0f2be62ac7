#pragma once
// The player's public daily record, the "UserPublicData" part of a "/v3/userpost" reply.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tarvolen {

struct UserPublicData {
    int32_t todayFisrtLogin = 0;
    int32_t todayVipDailyReward = 0;
    int32_t todayCanSign = 0;
    int32_t todayShareGetCoins = 0;

    nlohmann::ordered_json ToJson() const;
    static UserPublicData FromJson(const nlohmann::ordered_json& json);
    // The record's text form: its class name, which names its part in a batch.
    std::string ToString() const { return "tarvolen.UserPublicData"; }

    bool operator==(const UserPublicData&) const = default;
};

}  // namespace tarvolen
