#pragma once
// The player's server record and one gold change sent to the server.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tarvolen {

struct User_Data {
    std::string UserID;
    std::string UserName;
    int32_t Gold = 0;
    int32_t isRemoveAD = 0;           // kept as received
    int64_t Last_uploadingTime = 0;   // UTC ms of the last gold change sent
    int64_t updateAdsStatusTime = 0;  // kept as received
    int32_t nextDayLogin = 0;         // 1 on the first start of a new day
    int32_t group = 0;                // test group, 0 to 4

    // The eight keys in this order.
    nlohmann::ordered_json ToJson() const;
    // Keys read back by name; missing or wrongly typed ones keep their defaults (logged).
    static User_Data FromJson(const nlohmann::ordered_json& json);

    bool operator==(const User_Data&) const = default;
};

struct coin_update {
    int32_t coin = 0;
    std::string reason;

    nlohmann::ordered_json ToJson() const;
};

}  // namespace tarvolen
