#pragma once
// The "/v2/" routes: check-in, the player's record, gold changes and the sign-in.
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/api/CheckInOutput.h"
#include "backend/http/APIInput.h"
#include "backend/http/APIOperation.h"
#include "backend/sync/User_Data.h"

namespace tarvolen::Network {

// POST "/v2/appconfig": the base values only.
class CheckInOperation : public APIOperation {
public:
    CheckInOperation() : APIOperation("POST") {}
    std::string route() const override { return "/v2/appconfig"; }
};
class CheckInInput : public APIInput {};

// POST "/v2/userinfo": the player's record under "user_data".
class QuestOperation : public APIOperation {
public:
    QuestOperation() : APIOperation("POST") {}
    std::string route() const override { return "/v2/userinfo"; }
};
class SendInput : public APIInput {
public:
    User_Data user_data;

protected:
    void WriteFields(ordered_json& out) const override { out["user_data"] = user_data.ToJson(); }
};

// POST "/v2/updateCoin": gold changes under "coin_update".
class SendOperation : public APIOperation {
public:
    SendOperation() : APIOperation("POST") {}
    std::string route() const override { return "/v2/updateCoin"; }
};
class SendGoldUpdate : public APIInput {
public:
    std::vector<tarvolen::coin_update> coin_update;

protected:
    void WriteFields(ordered_json& out) const override {
        ordered_json list = ordered_json::array();
        for (const auto& c : coin_update) list.push_back(c.ToJson());
        out["coin_update"] = std::move(list);
    }
};

// POST "/v2/checkSign": the base values only (CheckInInput).
class SendSignOperation : public APIOperation {
public:
    SendSignOperation() : APIOperation("POST") {}
    std::string route() const override { return "/v2/checkSign"; }
};

// POST "/v2/sign": "signType".
class SendSignFinishOperation : public APIOperation {
public:
    SendSignFinishOperation() : APIOperation("POST") {}
    std::string route() const override { return "/v2/sign"; }
};
class SendSignFinish : public APIInput {
public:
    int32_t signType = 0;

protected:
    void WriteFields(ordered_json& out) const override { out["signType"] = signType; }
};

}  // namespace tarvolen::Network
