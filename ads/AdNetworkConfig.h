#pragma once
// The operator's keys and ids of the ad networks, from the asset "Config/AdNetworkConfig".
// The shipped asset leaves them empty. They go to the SDKs only, never to a log.
#include <string>

struct AdNetworkConfig {
    static constexpr const char* CONFIG_PATH = "Config/AdNetworkConfig";

    std::string AppLovinSdkKey;
    std::string AdMobAppId;
    std::string VendaGameId;
    std::string VungleAppId;
    std::string IronSourceAppKey;

    // A missing or malformed asset, or a member that is not a string, leaves those values
    // empty (logged by name, never by value).
    static AdNetworkConfig Load();
};
