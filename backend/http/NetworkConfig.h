#pragma once
// The "NetworkConfig" asset: which server the build talks to, its base
// addresses, the client name and the time-outs.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tarvolen::Network {

enum class IP_Type : int32_t { personal_server = 0, test_server = 1, official_server = 2 };

struct NetworkConfig {
    // Where the asset leaves a base address unset. Under the reserved ".invalid"
    // domain, so a build nobody configured reaches no server at all.
    static constexpr const char* kDevelopmentAddress = "https://dev-server.invalid";

    int32_t type = static_cast<int32_t>(IP_Type::personal_server);  // any value; see Domain
    std::string domain_personal = kDevelopmentAddress;
    std::string domain_development = kDevelopmentAddress;
    std::string domain_production = kDevelopmentAddress;
    std::optional<std::string> AndroidClientName;  // none when unset
    int32_t RequestTimeout = 30;                   // seconds
    int32_t ConnectTimeout = 10;                   // seconds
    // A longer reply is stopped and fails the request; the game server's replies are small.
    static constexpr int64_t kDefaultMaxReplyBytes = 4 << 20;
    int64_t MaxReplyBytes = kDefaultMaxReplyBytes;  // bytes; 0: no limit

    // The base address for `type`: 0 personal, 1 development, anything else production.
    const std::string& Domain() const;

    // Fields of the wrong type keep their defaults, with a log line each.
    static NetworkConfig FromJson(const nlohmann::ordered_json& json);
    // The asset at "NetworkConfig"; none when it is missing or unreadable.
    static std::optional<NetworkConfig> Load();
};

}  // namespace tarvolen::Network
