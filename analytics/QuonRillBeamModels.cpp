/*
 * Converts records to JSON and back, for both the request body and the stored queue. Each record
 * type has a ToJson and a matching FromJson that handle the common fields through PutBase and
 * ReadBase and then their own. Writing is strict about order, while reading is lenient: a bad
 * field keeps its default, a bad element is dropped and a bad text gives an empty list. The two
 * directions share no key table, so a new field has to be added to both.
 */
#include "analytics/QuonRillBeamModels.h"

#include <limits>

#include "engine/core/Log.h"

namespace QuonRillBeamNetwork {

using nlohmann::ordered_json;

namespace {

// ordered_json keeps keys in the order they are first assigned, so the order of these lines is the
// order in the text. Callers run this on an empty object to put the common part first.
void PutBase(ordered_json& j, const BaseModel& m) {
    j["event_name"] = m.event_name;
    j["app_name"] = m.app_name;
    j["app_version"] = m.app_version;
    j["country_code"] = m.country_code;
    j["user_id"] = m.user_id;
    j["bundle_id"] = m.bundle_id;
    j["idfv"] = m.idfv;
    j["idfa"] = m.idfa;
    j["android_id"] = m.android_id;
    j["gaid"] = m.gaid;
    j["appsflyer"] = m.appsflyer;
    j["media_source"] = m.media_source;
    j["country"] = m.country;
    j["pkgname"] = m.pkgname;
}

void Read(const ordered_json& j, const char* key, std::string& out) {
    // No conversion is made: a number 12 under a text key is ignored, not read as "12".
    if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
}

void Read(const ordered_json& j, const char* key, int32_t& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return;
    const double v = it->get<double>();
    // The range is checked before the cast because converting a double outside int32_t is
    // undefined behaviour. So 12.9 is cut to 12, while 3000000000 is ignored and out keeps its
    // value.
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        out = static_cast<int32_t>(v);
}

void Read(const ordered_json& j, const char* key, double& out) {
    if (auto it = j.find(key); it != j.end() && it->is_number()) out = it->get<double>();
}

// The keys must match those in PutBase letter for letter. A key renamed on one side only would
// load as an empty field, with no log to show it.
void ReadBase(const ordered_json& j, BaseModel& m) {
    Read(j, "event_name", m.event_name);
    Read(j, "app_name", m.app_name);
    Read(j, "app_version", m.app_version);
    Read(j, "country_code", m.country_code);
    Read(j, "user_id", m.user_id);
    Read(j, "bundle_id", m.bundle_id);
    Read(j, "idfv", m.idfv);
    Read(j, "idfa", m.idfa);
    Read(j, "android_id", m.android_id);
    Read(j, "gaid", m.gaid);
    Read(j, "appsflyer", m.appsflyer);
    Read(j, "media_source", m.media_source);
    Read(j, "country", m.country);
    Read(j, "pkgname", m.pkgname);
}

// Shared by both queues; parse turns one element into an optional Record. Order is kept and each
// bad element is dropped alone, so an array of an object, a 5 and another object gives two records
// and one warning.
template <class Record, class Parse>
std::vector<Record> ToList(const std::string& text, Parse parse) {
    std::vector<Record> out;
    // The false turns parse exceptions off: broken text yields a discarded value, which the next
    // check treats like any other non-array.
    auto json = ordered_json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_array()) {
        engine::Log::Warning("QuonRillBeam: a stored queue is not a JSON array; it reads as empty");
        return out;
    }
    for (const auto& element : json) {
        if (auto r = parse(element))
            out.push_back(std::move(*r));
        else
            engine::Log::Warning("QuonRillBeam: a stored record is not an object; it is skipped");
    }
    return out;
}

}  // namespace

std::string ToString(QuonAdEventNameEnum name) {
    switch (name) {
        case QuonAdEventNameEnum::ad_imp:
            return "ad_imp";
        case QuonAdEventNameEnum::ad_click:
            return "ad_click";
        case QuonAdEventNameEnum::video_imp:
            return "video_imp";
        case QuonAdEventNameEnum::interstitial_imp:
            return "interstitial_imp";
    }
    // Reached only by a value outside the enum, such as a cast 7, which becomes "7".
    return std::to_string(static_cast<int>(name));
}

// Keys are added after the common part in the order the struct declares them. A new field also
// needs a Read in IncomeRecordFromJson, or it is lost when a stored queue is loaded again.
ordered_json ToJson(const QuonRillBeamIncomeRecordModel& m) {
    ordered_json j = ordered_json::object();
    PutBase(j, m);
    j["init_time"] = m.init_time;
    j["stay_time"] = m.stay_time;
    j["time"] = m.time;
    j["currency_code"] = m.currency_code;
    j["product_id"] = m.product_id;
    j["product_name"] = m.product_name;
    j["price"] = m.price;
    j["ad_platform"] = m.ad_platform;
    j["placement_key"] = m.placement_key;
    j["placement_id"] = m.placement_id;
    j["order_id"] = m.order_id;
    return j;
}

ordered_json ToJson(const QuonRillBeamCustomModel& m) {
    ordered_json j = ordered_json::object();
    PutBase(j, m);
    j["init_time"] = m.init_time;
    j["stay_time"] = m.stay_time;
    j["time"] = m.time;
    j["action"] = m.action;
    j["values"] = m.values;
    j["groups"] = m.groups;
    return j;
}

// Only a non-object is refused. An empty object still gives a record, with empty texts and zero
// for stay_time and price, so a record stored before a field existed can still be loaded.
std::optional<QuonRillBeamIncomeRecordModel> IncomeRecordFromJson(const ordered_json& j) {
    if (!j.is_object()) return std::nullopt;
    QuonRillBeamIncomeRecordModel m;
    ReadBase(j, m);
    Read(j, "init_time", m.init_time);
    Read(j, "stay_time", m.stay_time);
    Read(j, "time", m.time);
    Read(j, "currency_code", m.currency_code);
    Read(j, "product_id", m.product_id);
    Read(j, "product_name", m.product_name);
    Read(j, "price", m.price);
    Read(j, "ad_platform", m.ad_platform);
    Read(j, "placement_key", m.placement_key);
    Read(j, "placement_id", m.placement_id);
    Read(j, "order_id", m.order_id);
    return m;
}

// The counterpart of the custom ToJson, with the same leniency as the income reader: stay_time is
// the one number here, and a text under that key leaves it 0.
std::optional<QuonRillBeamCustomModel> CustomRecordFromJson(const ordered_json& j) {
    if (!j.is_object()) return std::nullopt;
    QuonRillBeamCustomModel m;
    ReadBase(j, m);
    Read(j, "init_time", m.init_time);
    Read(j, "stay_time", m.stay_time);
    Read(j, "time", m.time);
    Read(j, "action", m.action);
    Read(j, "values", m.values);
    Read(j, "groups", m.groups);
    return m;
}

std::vector<QuonRillBeamIncomeRecordModel> JsonHelper::jsonToIncomeList(const std::string& text) {
    // The record type is named explicitly because ToList cannot deduce it from its arguments.
    return ToList<QuonRillBeamIncomeRecordModel>(text, IncomeRecordFromJson);
}

std::vector<QuonRillBeamCustomModel> JsonHelper::jsonToCustomList(const std::string& text) {
    return ToList<QuonRillBeamCustomModel>(text, CustomRecordFromJson);
}

}  // namespace QuonRillBeamNetwork
