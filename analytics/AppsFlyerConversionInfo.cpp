/*
 * Flattens the SDK's conversion text into plain string fields, whatever JSON type each value had.
 */
#include "analytics/AppsFlyerConversionInfo.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

std::string TextOf(const ordered_json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    if (v.is_null()) return "";
    // Numbers end up here, and so do nested objects or arrays, which become their compact JSON
    // text.
    return v.dump();
}

}  // namespace

std::optional<AppsFlyerConversionInfo> AppsFlyerConversionInfo::Build(
    const std::optional<std::string>& text) {
    AppsFlyerConversionInfo info;
    if (!text) return info;
    ordered_json json = ordered_json::object();
    if (!text->empty()) {
        // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
        json = ordered_json::parse(*text, nullptr, false);
        if (json.is_discarded() || !json.is_object()) return std::nullopt;
    }
    auto read = [&json](const char* key, std::string& field) {
        if (auto it = json.find(key); it != json.end()) field = TextOf(*it);
    };
    read("af_status", info.UserCategory);
    read("af_channel", info.AFChannel);
    read("media_source", info.MediaSource);
    read("campaign_id", info.CampaignID);
    read("af_siteid", info.AFSiteId);
    read("campaign", info.Campaign);
    info.IsFirstLaunch = "false";
    // A key that is present with a JSON null overwrites the "false" above with an empty text,
    // which FirstLaunch also answers as false.
    read("is_first_launch", info.IsFirstLaunch);
    return info;
}
