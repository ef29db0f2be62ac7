/*
 * Builds the JSON body of a request from live values: ToJson takes the base properties first, lets
 * the subclass add its fields through WriteFields, then turns the object into text. Nothing is
 * cached, so two ToJson calls on one input can differ in their timestamp. The contest versions
 * come from registered providers, which a mutex guards.
 */
#include "backend/http/APIInput.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "backend/http/ContestVersions.h"
#include "backend/http/NetworkManager.h"
#include "backend/sync/ServerGameData.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"

namespace tarvolen::Network {

namespace {
std::mutex g_mutex;
ContestVersions::Provider g_activity;
ContestVersions::Provider g_activitySp;
}  // namespace

void ContestVersions::SetActivityVersionProvider(Provider provider) {
    std::lock_guard lock(g_mutex);
    g_activity = std::move(provider);
}
void ContestVersions::SetActivitySpVersionProvider(Provider provider) {
    std::lock_guard lock(g_mutex);
    g_activitySp = std::move(provider);
}
std::string ContestVersions::ActivityVersion() {
    // The provider is copied under the lock and called after it is released, so it may use
    // ContestVersions itself without deadlocking on the non-recursive mutex.
    Provider p;
    {
        std::lock_guard lock(g_mutex);
        p = g_activity;
    }
    return p ? p() : std::string();
}
std::string ContestVersions::ActivitySpVersion() {
    Provider p;
    {
        std::lock_guard lock(g_mutex);
        p = g_activitySp;
    }
    return p ? p() : std::string();
}

// NetworkManager::Instance throws when its configuration can't be loaded, and that passes through
// ToJson as well.
std::optional<std::string> APIInput::GameName() const {
    return NetworkManager::Instance().ClientName();
}
std::string APIInput::client_version() const {
    return engine::platform::AppInfo::Version();
}
int64_t APIInput::timestamp() const {
    return engine::Time::UtcNowMillis();
}
std::string APIInput::activityVersion() const {
    return ContestVersions::ActivityVersion();
}
std::string APIInput::activitySpVersion() const {
    return ContestVersions::ActivitySpVersion();
}

std::string APIInput::UserID() const {
    if (!ServerGameData::Exists()) return {};
    return ServerGameData::Instance()->user().UserID;
}

ordered_json APIInput::WriteBaseProperties() const {
    ordered_json out = ordered_json::object();
    auto name = GameName();
    // An unset name is written as null, so the key stays in the body.
    out["GameName"] = name ? ordered_json(*name) : ordered_json(nullptr);
    out["client_version"] = client_version();
    out["timestamp"] = timestamp();
    out["activityVersion"] = activityVersion();
    out["activitySpVersion"] = activitySpVersion();
    out["UserID"] = UserID();
    return out;
}

std::string APIInput::ToJson() const {
    ordered_json out = WriteBaseProperties();
    WriteFields(out);
    return JsonText(out);
}

}  // namespace tarvolen::Network
