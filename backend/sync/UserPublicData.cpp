/*
 * Turns the daily record into JSON and back under the same four key names. Reading starts from a
 * default record and overwrites only the fields that hold a usable number, so a partial or damaged
 * reply still yields a complete record.
 */
#include "backend/sync/UserPublicData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "framework/json/JsonText.h"

namespace tarvolen {

namespace jr = json_read;

ordered_json UserPublicData::ToJson() const {
    return {{"todayFisrtLogin", todayFisrtLogin},
            {"todayVipDailyReward", todayVipDailyReward},
            {"todayCanSign", todayCanSign},
            {"todayShareGetCoins", todayShareGetCoins}};
}

UserPublicData UserPublicData::FromJson(const ordered_json& json) {
    UserPublicData d;
    if (!json.is_object()) {
        engine::Log::Warning("UserPublicData: the record is not a JSON object");
        return d;
    }
    auto read = [&](const char* key, int32_t& out) {
        const auto* v = jr::Member(json, key);
        // A missing or null key stays silent; only a value that Int32 refuses is logged.
        if (!v || v->is_null()) return;
        if (auto i = jr::Int32(v))
            out = *i;
        else
            engine::Log::Warning(std::string("UserPublicData: \"") + key +
                                 "\" has the wrong type; 0 is kept");
    };
    read("todayFisrtLogin", d.todayFisrtLogin);
    read("todayVipDailyReward", d.todayVipDailyReward);
    read("todayCanSign", d.todayCanSign);
    read("todayShareGetCoins", d.todayShareGetCoins);
    return d;
}

}  // namespace tarvolen
