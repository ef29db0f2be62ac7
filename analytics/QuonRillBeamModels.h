#pragma once
// The kit's records as they go on the wire and into the stored queues: every field in its
// declared order, the common part (BaseModel) first.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace QuonRillBeamNetwork {

// The identity stamped on every record.
struct QuonRillBeamConfigModel {
    std::string app_name, app_version, user_id, bundle_id, idfv, idfa, android_id, gaid;
    std::string country_code;
    std::string appsflyer, media_source;
    bool in_debug_mode = false;
};

struct BaseModel {
    std::string event_name, app_name, app_version, country_code, user_id, bundle_id, idfv, idfa, android_id,
        gaid, appsflyer, media_source, country, pkgname;
};

// A record of the ad track.
struct QuonRillBeamIncomeRecordModel : BaseModel {
    std::string init_time;
    int32_t stay_time = 0;
    std::string time;
    std::string currency_code, product_id, product_name;
    double price = 0;
    std::string ad_platform, placement_key, placement_id, order_id;
};

// A record of the custom track.
struct QuonRillBeamCustomModel : BaseModel {
    std::string init_time;
    int32_t stay_time = 0;
    std::string time;
    std::string action, values, groups;
};

enum class QuonAdEventNameEnum { ad_imp = 0, ad_click = 1, video_imp = 2, interstitial_imp = 3 };
// The member's name ("video_imp").
std::string ToString(QuonAdEventNameEnum name);

nlohmann::ordered_json ToJson(const QuonRillBeamIncomeRecordModel& record);
nlohmann::ordered_json ToJson(const QuonRillBeamCustomModel& record);
// A record read back from the queue; fields missing or of the wrong type stay empty.
// Nullopt when the value is not an object.
std::optional<QuonRillBeamIncomeRecordModel> IncomeRecordFromJson(const nlohmann::ordered_json& json);
std::optional<QuonRillBeamCustomModel> CustomRecordFromJson(const nlohmann::ordered_json& json);

// The queues' list texts: a bare JSON array of records, and back. Text that is not such an
// array reads as an empty list (logged); an element that is not a record is skipped (logged).
struct JsonHelper {
    template <class Record>
    static std::string listToJson(const std::vector<Record>& list) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const Record& r : list) array.push_back(ToJson(r));
        return array.dump();
    }
    static std::vector<QuonRillBeamIncomeRecordModel> jsonToIncomeList(const std::string& text);
    static std::vector<QuonRillBeamCustomModel> jsonToCustomList(const std::string& text);
};

}  // namespace QuonRillBeamNetwork
