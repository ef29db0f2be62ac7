/*
 * Converts the player's record to and from JSON, and a gold change to JSON only. Both directions
 * spell the keys by hand, so a renamed or added field must be changed in ToJson and FromJson
 * together. Values are taken as they come: Gold and group are not range-checked here.
 */
#include "backend/sync/User_Data.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "framework/json/JsonText.h"

namespace tarvolen {

namespace jr = json_read;

namespace {

// The reader is a parameter so that one body serves strings, 32-bit and 64-bit numbers. Its result
// must be testable and dereferenceable, empty when the value does not fit. Absent and null keys
// leave out untouched without a log line.
template <class T, class Reader>
void ReadField(const ordered_json& json, const char* record, const char* key, T& out, Reader read) {
    const auto* v = jr::Member(json, key);
    if (!v || v->is_null()) return;
    if (auto value = read(v))
        out = *value;
    else
        engine::Log::Warning(std::string(record) + ": \"" + key +
                             "\" has the wrong type; the default is kept");
}

}  // namespace

ordered_json User_Data::ToJson() const {
    return {{"UserID", UserID},
            {"UserName", UserName},
            {"Gold", Gold},
            {"isRemoveAD", isRemoveAD},
            {"Last_uploadingTime", Last_uploadingTime},
            {"updateAdsStatusTime", updateAdsStatusTime},
            {"nextDayLogin", nextDayLogin},
            {"group", group}};
}

User_Data User_Data::FromJson(const ordered_json& json) {
    User_Data d;
    if (!json.is_object()) {
        engine::Log::Warning("User_Data: the record is not a JSON object");
        return d;
    }
    const char* r = "User_Data";
    ReadField(json, r, "UserID", d.UserID, jr::String);
    ReadField(json, r, "UserName", d.UserName, jr::String);
    ReadField(json, r, "Gold", d.Gold, jr::Int32);
    ReadField(json, r, "isRemoveAD", d.isRemoveAD, jr::Int32);
    // Millisecond times do not fit in 32 bits.
    ReadField(json, r, "Last_uploadingTime", d.Last_uploadingTime, jr::Int64);
    ReadField(json, r, "updateAdsStatusTime", d.updateAdsStatusTime, jr::Int64);
    ReadField(json, r, "nextDayLogin", d.nextDayLogin, jr::Int32);
    ReadField(json, r, "group", d.group, jr::Int32);
    return d;
}

ordered_json coin_update::ToJson() const {
    return {{"coin", coin}, {"reason", reason}};
}

}  // namespace tarvolen
