/*
 * Writes the JSON bodies sent to the user routes and reads the profile out of the account-binding
 * reply. The binding and sign-in inputs only add fields through WriteFields, while the
 * attribution, local-group and public-info inputs override ToJson and build the whole text,
 * starting from LeadingKeys. The binding reply is parsed on the first call of Name or Url, and the
 * result is kept for later calls.
 */
#include "backend/api/UserOperations.h"

#include <nlohmann/json.hpp>

#include "backend/device/QuonDeviceCommonInfoFetcher.h"
#include "backend/http/NetworkExtensions.h"
#include "backend/http/NetworkManager.h"
#include "engine/core/Log.h"
#include "engine/net/Reachability.h"
#include "engine/platform/DeviceBridge.h"

namespace tarvolen::Network {

namespace {

ordered_json NameOrNull(const std::optional<std::string>& s) {
    return s ? ordered_json(*s) : ordered_json(nullptr);
}

// "client_name", "client_version", "timestamp": the leading keys of the own forms.
ordered_json LeadingKeys(const APIInput& input) {
    // ordered_json keeps insertion order, so these three keys stay ahead of whatever the caller
    // adds.
    ordered_json out = ordered_json::object();
    out["client_name"] = NameOrNull(input.GameName());
    out["client_version"] = input.client_version();
    out["timestamp"] = input.timestamp();
    return out;
}

}  // namespace

// Worked out again on each call, with nothing stored here. The sign-in and local-group bodies both
// use it, so they derive the group in the same way.
std::string DeviceLocalGroup() {
    return NetworkExtensions::LocalGroup(engine::platform::DeviceBridge::Instance().UniqueIdentifier());
}

std::string AppflyerAPInput::ToJson() const {
    ordered_json out = LeadingKeys(*this);
    out["appsflyer_info"] = appsflyer_info;
    out["action"] = action;
    out["activityVersion"] = activityVersion();
    out["activitySpVersion"] = activitySpVersion();
    return JsonText(out);
}

void BindSnsInput::WriteFields(ordered_json& out) const {
    out["action"] = action;
    out["auth_token"] = auth_token;
    out["sns_name"] = sns_name;
}

// The profile is JSON inside a JSON string, so it takes two parses: the reply first, then the text
// taken from it. A gap at any level passes on as null or an empty optional and ends in the one
// check below.
const BindSnsOutput::Profile& BindSnsOutput::Parsed() const {
    if (m_profile) return *m_profile;
    // Stored before parsing, so an unreadable reply also counts as parsed and logs its error only
    // once.
    m_profile = Profile{};
    auto reply = ParseJson(output);
    const ordered_json* user = reply ? json_read::Member(*reply, "user") : nullptr;
    auto profileText = json_read::String(user ? json_read::Member(*user, "sns_profile") : nullptr);
    auto profile = profileText ? ParseJson(*profileText) : std::nullopt;
    if (!profile || !profile->is_object()) {
        engine::Log::Error("BindSnsOutput: the reply has no readable \"user\".\"sns_profile\"");
        return *m_profile;
    }
    m_profile->name = json_read::String(json_read::Member(*profile, "name"));
    // A missing picture leaves just the url empty; the name read above stays.
    const ordered_json* picture = json_read::Member(*profile, "picture");
    const ordered_json* data = picture ? json_read::Member(*picture, "data") : nullptr;
    m_profile->url = json_read::String(data ? json_read::Member(*data, "url") : nullptr);
    return *m_profile;
}

std::optional<std::string> BindSnsOutput::Name() const {
    return Parsed().name;
}
std::optional<std::string> BindSnsOutput::Url() const {
    return Parsed().url;
}

void LoginAPInput::WriteFields(ordered_json& out) const {
    using F = QuonDeviceCommonInfoFetcher;
    // These four values are read once because they go into more than one of the objects below,
    // which therefore agree.
    const std::string deviceId = F::DeviceId();
    const std::string model = F::DeviceModel();
    const std::string os = F::OSTypeVersion();
    const std::string country = F::CountryCode();

    ordered_json device = ordered_json::object();
    device["device_id"] = deviceId;
    device["advertise_id"] = NameOrNull(F::AdvertiseId());
    device["localizedModel"] = F::LocalizedModel();
    device["device_model"] = model;
    device["os_TypeVersion"] = os;
    device["needWuPower"] = F::IsDeviceOutOfControl() ? "YES" : "NO";
    device["platform"] = F::Platform();
    device["message_name"] = nullptr;

    ordered_json login = ordered_json::object();
    login["country_code"] = country;
    login["device_id"] = deviceId;
    login["device_model"] = model;
    login["network_type"] = engine::net::ToString(engine::net::Reachability::Current());
    login["network_config"] = F::NewtworkConfig();
    login["carrier"] = NameOrNull(F::Carrier());
    login["os_TypeVersion"] = os;

    ordered_json user = ordered_json::object();
    // Device id "d1" and game name "venda" give "d1_venda"; with no game name the underscore
    // stays, as in "d1_".
    user["name"] = deviceId + "_" + GameName().value_or("");
    user["custom_group"] = DeviceLocalGroup();
    user["country_code"] = country;
    user["timezone"] = F::TimeZone();
    // Written as null rather than left out, so the key is still present in the body.
    user["category"] = nullptr;
    user["media_source"] = nullptr;
    user["af_channel"] = nullptr;
    user["campaign_id"] = nullptr;
    user["ut"] = nullptr;

    out["action"] = action;
    out["device_info"] = std::move(device);
    out["login_info"] = std::move(login);
    out["user"] = std::move(user);
}

std::string UploadLocalGroupInput::ToJson() const {
    ordered_json out = LeadingKeys(*this);
    out["action"] = action;
    // The inner pair starts with a text, so the library reads the double braces as an object with
    // one key, not as an array.
    out["user"] = {{"custom_group", DeviceLocalGroup()}};
    return JsonText(out);
}

std::string UploadPublicInfoInput::ToJson() const {
    ordered_json out = LeadingKeys(*this);
    out["action"] = action;
    if (!int_update_params.empty() || !string_update_params.empty()) {
        ordered_json user = ordered_json::object();
        for (const auto& [k, v] : int_update_params) user[k] = v;
        for (const auto& [k, v] : string_update_params) user[k] = v;
        out["user"] = std::move(user);
    }
    return JsonText(out);
}

}  // namespace tarvolen::Network
