/*
 * Turns the configuration asset into a NetworkConfig, starting from the struct's defaults and
 * overwriting only the fields that read well. Load returns none only when the asset can't be
 * loaded; bad content costs a warning and still yields a usable config. Domain then picks the base
 * address from the finished struct.
 */
#include "backend/http/NetworkConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/json/JsonText.h"

namespace tarvolen::Network {

// `type` is a plain integer taken unchecked from the asset, so both 2 and an unknown 7 end in
// production. The reference points into this config and must not outlive it.
const std::string& NetworkConfig::Domain() const {
    switch (type) {
        case static_cast<int32_t>(IP_Type::personal_server):
            return domain_personal;
        case static_cast<int32_t>(IP_Type::test_server):
            return domain_development;
        default:
            return domain_production;
    }
}

namespace {

void WrongType(const char* field) {
    engine::Log::Warning(std::string("NetworkConfig: \"") + field +
                         "\" has the wrong type; the default is used");
}

void ReadText(const ordered_json& json, const char* field, std::string& out) {
    const auto* v = json_read::Member(json, field);
    // Missing and null both mean "not set" and keep the default without a warning; only a value of
    // another type is logged.
    if (!v || v->is_null()) return;
    if (auto s = json_read::String(v))
        out = *s;
    else
        WrongType(field);
}

void ReadInt(const ordered_json& json, const char* field, int32_t& out) {
    const auto* v = json_read::Member(json, field);
    if (!v || v->is_null()) return;
    if (auto i = json_read::Int32(v))
        out = *i;
    else
        WrongType(field);
}

}  // namespace

NetworkConfig NetworkConfig::FromJson(const ordered_json& json) {
    NetworkConfig c;
    if (!json.is_object()) {
        engine::Log::Warning("NetworkConfig: the asset is not a JSON object; defaults are used");
        return c;
    }
    ReadInt(json, "type", c.type);
    ReadText(json, "domain_personal", c.domain_personal);
    ReadText(json, "domain_development", c.domain_development);
    ReadText(json, "domain_production", c.domain_production);
    // Read by hand because ReadText fills a plain string, while this field must be able to stay
    // none.
    if (const auto* v = json_read::Member(json, "AndroidClientName"); v && !v->is_null()) {
        if (auto s = json_read::String(v))
            c.AndroidClientName = *s;
        else
            WrongType("AndroidClientName");
    }
    ReadInt(json, "RequestTimeout", c.RequestTimeout);
    ReadInt(json, "ConnectTimeout", c.ConnectTimeout);
    if (const auto* v = json_read::Member(json, "MaxReplyBytes"); v && !v->is_null()) {
        // Read as 64 bits, so limits of 2 GiB and more fit. 0 is accepted and means no limit; -1
        // is refused, which leaves the default of 4 << 20 = 4194304 bytes.
        auto bytes = json_read::Int64(v);
        if (bytes && *bytes >= 0)
            c.MaxReplyBytes = *bytes;
        else
            engine::Log::Warning("NetworkConfig: \"MaxReplyBytes\" is not a byte count; the default is used");
    }
    return c;
}

std::optional<NetworkConfig> NetworkConfig::Load() {
    auto json = engine::Resources::LoadJson("NetworkConfig");
    if (!json) return std::nullopt;
    return FromJson(*json);
}

}  // namespace tarvolen::Network
