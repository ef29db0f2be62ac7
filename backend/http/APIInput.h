#pragma once
// A request body. Every input carries six base values, computed at each read,
// and writes them first: "GameName", "client_version", "timestamp",
// "activityVersion", "activitySpVersion", "UserID"; then its own fields in
// declaration order. Inputs with a form of their own override ToJson.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/json/JsonText.h"

namespace tarvolen::Network {

class APIInput {
public:
    virtual ~APIInput() = default;

    std::optional<std::string> GameName() const;  // the client name; none when unset
    std::string client_version() const;           // the app's version
    int64_t timestamp() const;                    // device UTC milliseconds (not server-corrected)
    std::string activityVersion() const;
    std::string activitySpVersion() const;
    std::string UserID() const;  // the player's server id once the server data exists

    virtual std::string ToJson() const;

protected:
    // The base values, as the object's first six keys.
    ordered_json WriteBaseProperties() const;
    // The class's own fields, after the base values.
    virtual void WriteFields(ordered_json& /*out*/) const {}
};

}  // namespace tarvolen::Network
