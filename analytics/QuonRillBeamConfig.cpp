/*
 * Turns the asset into endpoint settings in two steps: FromJson lays the readable fields over a
 * default-built config, then FromAsset reduces that to one domain, one route and one app name. A
 * bad field costs only itself, so the rest of the asset still applies. The logger follows the
 * settings held by QuonRillBeamAPIBaseHelper.
 */
#include "analytics/QuonRillBeamConfig.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/json/JsonText.h"

namespace QuonRillBeamNetwork {

namespace {

// The caller must have put the default in out already: a missing or null field leaves it there
// without a log, and a value of another type leaves it with a warning.
void ReadText(const nlohmann::ordered_json& json, const char* field, std::string& out) {
    const auto* v = tarvolen::json_read::Member(json, field);
    if (!v || v->is_null()) return;
    if (auto s = tarvolen::json_read::String(v))
        out = *s;
    else
        engine::Log::Warning(std::string("QuonRillBeamConfig: \"") + field +
                             "\" is not a text; the default is used");
}

}  // namespace

QuonRillBeamConfig QuonRillBeamConfig::FromJson(const nlohmann::ordered_json& json) {
    QuonRillBeamConfig c;
    if (!json.is_object()) {
        engine::Log::Warning("QuonRillBeamConfig: the asset is not a JSON object; defaults are used");
        return c;
    }
    if (const auto* v = tarvolen::json_read::Member(json, "isDebug"); v && !v->is_null()) {
        if (auto b = tarvolen::json_read::Bool(v))
            c.isDebug = *b;
        else
            engine::Log::Warning("QuonRillBeamConfig: \"isDebug\" is not a boolean; the default is used");
    }
    ReadText(json, "domain_development", c.domain_development);
    ReadText(json, "domain_production", c.domain_production);
    ReadText(json, "AndroidClientRoute", c.AndroidClientRoute);
    ReadText(json, "iOSClientRoute", c.iOSClientRoute);
    ReadText(json, "EditorClientRoute", c.EditorClientRoute);
    ReadText(json, "AndroidClientName", c.AndroidClientName);
    ReadText(json, "iosClientName", c.iosClientName);
    ReadText(json, "streamName", c.streamName);
    ReadText(json, "custom_event_domain", c.custom_event_domain);
    return c;
}

std::optional<QuonRillBeamConfig> QuonRillBeamConfig::Load() {
    auto json = engine::Resources::LoadJson(PATH);
    // Only an asset that fails to load gives nullopt; one that loads as an array, say, comes back
    // from FromJson as plain defaults.
    if (!json) return std::nullopt;
    return FromJson(*json);
}

QuonRillBeamAPIBaseInfo QuonRillBeamAPIBaseInfo::FromAsset(const QuonRillBeamConfig& asset) {
    QuonRillBeamAPIBaseInfo info;
    info.in_debug_mode = false;
    // Domain() has already made the debug choice, so with isDebug true both fields hold
    // domain_development.
    info.quon_rill_beam_domain_development = asset.Domain();
    info.quon_rill_beam_domain_production = asset.Domain();
    // A route "v1/ad" becomes "/v1/ad", and an empty one becomes "/".
    info.quon_rill_beam_ad_event_route = "/" + asset.ClientRoute();
    info.quon_rill_bea_custom_event_route = "/" + asset.ClientRoute();
    info.quon_app_name = asset.ClientName();
    info.custom_event_domain = asset.custom_event_domain;
    return info;
}

void QuonRillBeamLogger::log(const std::string& message) {
    // Settings made by FromAsset carry false here, so nothing is written until
    // SetInDebugMode(true).
    if (QuonRillBeamAPIBaseHelper::in_debug_mode()) engine::Log::Info(message);
}

}  // namespace QuonRillBeamNetwork
