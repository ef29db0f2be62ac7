/*
 * Reads the ad networks' ids from a JSON asset and falls back to empty strings, so that start-up
 * can go on without them. The fields are read independently: one bad member does not cost the
 * others their values.
 */
#include "ads/AdNetworkConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

AdNetworkConfig AdNetworkConfig::Load() {
    AdNetworkConfig config;
    auto json = engine::Resources::LoadJson(CONFIG_PATH);  // logs a missing or broken file itself
    if (!json) return config;
    if (!json->is_object()) {
        engine::Log::Warning(std::string(CONFIG_PATH) +
                             ": not a JSON object; the ad networks start without ids");
        return config;
    }
    // An absent or null member is skipped silently, while one of the wrong type is logged by name.
    // In both cases the field keeps its empty default.
    auto read = [&](const char* name, std::string& field) {
        auto it = json->find(name);
        if (it == json->end() || it->is_null()) return;
        if (!it->is_string()) {
            engine::Log::Warning(std::string(CONFIG_PATH) + ": '" + name + "' is not a string; left empty");
            return;
        }
        field = it->get<std::string>();
    };
    read("AppLovinSdkKey", config.AppLovinSdkKey);
    read("AdMobAppId", config.AdMobAppId);
    read("VendaGameId", config.VendaGameId);
    read("VungleAppId", config.VungleAppId);
    read("IronSourceAppKey", config.IronSourceAppKey);
    return config;
}
