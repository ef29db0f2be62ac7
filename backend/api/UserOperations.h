#pragma once
// The "/user/" + id routes: attribution, account binding, the sign-in account,
// the local group and the public info.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/http/APIInput.h"
#include "backend/http/APIOperation.h"
#include "backend/http/APIOutput.h"
#include "backend/http/OrderedMap.h"

namespace tarvolen::Network {

class UserRouteOperation : public APIOperation {
public:
    UserRouteOperation() : APIOperation("POST") {}
    std::string route() const override { return RouteWithId("/user/", userId); }
};

// Attribution data.
class AppflyerAPIOperation : public UserRouteOperation {};
class AppflyerAPInput : public APIInput {
public:
    ordered_json appsflyer_info;  // embedded as given
    const std::string action = "update_appsflyer_info";
    // client_name, client_version, timestamp, appsflyer_info, action, activityVersion,
    // activitySpVersion; no UserID.
    std::string ToJson() const override;
};
class AppflyerAPOutput : public APIOutput {};

// Binding a social account.
class BindSnsOperation : public UserRouteOperation {};
class BindSnsInput : public APIInput {
public:
    const std::string action = "bind_sns_account";
    std::string auth_token;
    std::string sns_name;

protected:
    void WriteFields(ordered_json& out) const override;
};
class BindSnsOutput : public APIOutput {
public:
    // From "user"."sns_profile", a text holding JSON: its "name" and "picture"."data"."url".
    // Parsed once; a reply that cannot be read logs an error and gives none.
    std::optional<std::string> Name() const;
    std::optional<std::string> Url() const;

private:
    struct Profile {
        std::optional<std::string> name, url;
    };
    const Profile& Parsed() const;
    mutable std::optional<Profile> m_profile;
};

// The sign-in account; "/user/no_user_id" while the id is empty.
class LoginAPIOperation : public APIOperation {
public:
    LoginAPIOperation() : APIOperation("POST") {}
    std::string route() const override {
        return userId.empty() ? std::string("/user/no_user_id") : RouteWithId("/user/", userId);
    }
};
class LoginAPInput : public APIInput {
public:
    const std::string action = "sign_in";

protected:
    // "device_info", "login_info" and "user", read from the device bridge at writing.
    void WriteFields(ordered_json& out) const override;
};
class LoginAPOutput : public APIOutput {};

// The client's own A/B group of the device.
class UploadLocalGroupOperation : public UserRouteOperation {};
class UploadLocalGroupInput : public APIInput {
public:
    const std::string action = "update_user";
    // client_name, client_version, timestamp, action, user {custom_group}.
    std::string ToJson() const override;
};
class UploadLocalGroupOutput : public APIOutput {};

// Public info (the name).
class UploadPublicInfoOperation : public UserRouteOperation {};
class UploadPublicInfoInput : public APIInput {
public:
    const std::string action = "update_user";
    OrderedMap<int32_t> int_update_params;
    OrderedMap<std::string> string_update_params;
    // client_name, client_version, timestamp, action, then "user" with the integer and
    // then the text parameters, only when there is at least one.
    std::string ToJson() const override;
};
class UploadPublicInfoOupt : public APIOutput {};

// The local group of this device: from the engine's unique device identifier.
std::string DeviceLocalGroup();

}  // namespace tarvolen::Network
