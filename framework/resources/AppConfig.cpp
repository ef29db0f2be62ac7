/*
 * Loads the app's identifiers on first use and keeps them in one value shared by the whole
 * process. Model fills it, appConfigModel shows it without loading, and Unload empties it; all
 * three take the same lock.
 */
#include "framework/resources/AppConfig.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {
std::mutex g_lock;
std::optional<AppConfigModel> g_model;
}  // namespace

AppConfigModel AppConfigModel::FromJson(const nlohmann::ordered_json& json, const std::string& source) {
    AppConfigModel m;
    if (!json.is_object()) {
        engine::Log::Warning(source + ": the app configuration is not a JSON object; identifiers stay empty");
        return m;
    }
    auto read = [&](const char* name, std::string& field) {
        auto it = json.find(name);
        // A null entry counts as missing and is skipped without a log line.
        if (it == json.end() || it->is_null()) return;
        if (!it->is_string()) {
            engine::Log::Warning(source + ": '" + name + "' is not a string; left empty");
            return;
        }
        field = it->get<std::string>();
    };
    read("Umengid", m.Umengid);
    read("PlatForm", m.PlatForm);
    read("ClientName", m.ClientName);
    read("Name", m.Name);
    read("AppsFlyer", m.AppsFlyer);
    read("packageName", m.packageName);
    read("AppId", m.AppId);
    read("FaceBookId", m.FaceBookId);
    read("BuglyId", m.BuglyId);
    return m;
}

const AppConfigModel& AppConfig::Model() {
    std::lock_guard guard(g_lock);
    if (!g_model) {
        // Resources logs a missing or unparsable file itself.
        auto json = engine::Resources::LoadJson(CONFIG_PATH);
        // A failed load stores an empty model, which still counts as loaded, so later reads do not
        // try the file again.
        g_model = json ? AppConfigModel::FromJson(*json, CONFIG_PATH) : AppConfigModel{};
    }
    return *g_model;
}

const std::optional<AppConfigModel>& AppConfig::appConfigModel() {
    std::lock_guard guard(g_lock);
    return g_model;
}

void AppConfig::Unload() {
    // The lock covers the reset, not references already handed out: strings obtained through Model
    // must not be used after this.
    std::lock_guard guard(g_lock);
    g_model.reset();
}
