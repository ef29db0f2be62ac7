#pragma once
// The versions of the two contests' configurations that every request body
// carries. Empty texts until the contests register their providers.
#include <functional>
#include <string>

namespace tarvolen::Network {

class ContestVersions {
public:
    using Provider = std::function<std::string()>;
    // The random-level contest's version ("activityVersion").
    static void SetActivityVersionProvider(Provider provider);
    // The painter contest's version ("activitySpVersion").
    static void SetActivitySpVersionProvider(Provider provider);
    static std::string ActivityVersion();
    static std::string ActivitySpVersion();
};

}  // namespace tarvolen::Network
