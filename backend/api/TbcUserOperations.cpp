/*
 * Writes the JSON bodies of the diamond-change and personal-info requests and reads the balance
 * from the diamond reply. The first only adds fields through WriteFields; the second overrides
 * ToJson and builds the whole body.
 */
#include "backend/api/TbcUserOperations.h"
#include <nlohmann/json.hpp>

namespace tarvolen::Network {

void DiamondUpdateInput::WriteFields(ordered_json& out) const {
    out["action"] = action;
    ordered_json list = ordered_json::array();
    for (const auto& c : change_list) list.push_back(c.ToJson());
    out["change_list"] = std::move(list);
}

std::optional<DiamondInfo> DiamondUpdateOutput::user() const {
    auto reply = ParseJson(output);
    const ordered_json* u = reply ? json_read::Member(*reply, "user") : nullptr;
    if (!u || !u->is_object()) return std::nullopt;
    auto id = json_read::String(json_read::Member(*u, "user_id"));
    auto diamond = json_read::Int32(json_read::Member(*u, "diamond"));
    // The test is whether a number was read, so a balance of 0 still gives a result.
    if (!id || !diamond) return std::nullopt;
    return DiamondInfo{*id, *diamond};
}

std::string UploadPersonalInfoInput::ToJson() const {
    ordered_json out = ordered_json::object();
    auto name = GameName();
    out["client_name"] = name ? ordered_json(*name) : ordered_json(nullptr);
    out["client_version"] = client_version();
    out["timestamp"] = timestamp();
    if (!int_update_params.empty() || !string_update_params.empty()) {
        ordered_json data = ordered_json::object();
        for (const auto& [k, v] : int_update_params) data[k] = v;
        // Text comes second: a key present in both maps ends with its text value, at the place the
        // integer took.
        for (const auto& [k, v] : string_update_params) data[k] = v;
        out["data"] = std::move(data);
    }
    return JsonText(out);
}

}  // namespace tarvolen::Network
