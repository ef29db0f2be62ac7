#pragma once
// The "/tbc/user/" routes: diamond changes, personal info and the user data query.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/http/APIInput.h"
#include "backend/http/APIOperation.h"
#include "backend/http/APIOutput.h"
#include "backend/http/OrderedMap.h"

namespace tarvolen::Network {

struct DiamondChangeAction {
    std::string reason;
    int32_t diamond_count_change = 0;
    int64_t timestamp = 0;

    ordered_json ToJson() const {
        return {{"reason", reason}, {"diamond_count_change", diamond_count_change}, {"timestamp", timestamp}};
    }
};

struct DiamondChangeActionList {
    std::vector<DiamondChangeAction> change_list;
};

struct DiamondInfo {
    std::string user_id;
    int32_t diamond = 0;
};

// POST "/tbc/user/" + id.
class DiamondUpdateOperation : public APIOperation {
public:
    DiamondUpdateOperation() : APIOperation("POST") {}
    std::string route() const override { return RouteWithId("/tbc/user/", userId); }
};
class DiamondUpdateInput : public APIInput {
public:
    const std::string action = "update_diamond_count";
    std::vector<DiamondChangeAction> change_list;

protected:
    void WriteFields(ordered_json& out) const override;
};
class DiamondUpdateOutput : public APIOutput {
public:
    // "user": {"user_id", "diamond"}; none when missing or unreadable.
    std::optional<DiamondInfo> user() const;
};

// POST "/tbc/user/upload_user_data/" + id.
class UploadPersonalInfoOperation : public APIOperation {
public:
    UploadPersonalInfoOperation() : APIOperation("POST") {}
    std::string route() const override { return RouteWithId("/tbc/user/upload_user_data/", userId); }
};
class UploadPersonalInfoInput : public APIInput {
public:
    static constexpr const char* STRING_PARAMS_KEY_BADGE_LIST = "user_badge_list";
    static constexpr const char* STRING_PARAMS_KEY_CLOTH_LIST = "user_cloth_list";

    OrderedMap<int32_t> int_update_params;
    OrderedMap<std::string> string_update_params;
    // client_name, client_version, timestamp, then "data" with the integer and then the
    // text parameters, only when there is at least one; no "action".
    std::string ToJson() const override;
};
class UploadPersonalInfoOupt : public APIOutput {};

// GET "/tbc/user/user_data/" + id.
class UserInfoOperation : public APIOperation {
public:
    UserInfoOperation() : APIOperation("GET") {}
    std::string route() const override { return RouteWithId("/tbc/user/user_data/", userId); }
};
class UserInfoInput : public APIInput {};
class UserInfoOutput : public APIOutput {};

}  // namespace tarvolen::Network
