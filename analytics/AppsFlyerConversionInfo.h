#pragma once
// Where the install came from, as the attribution SDK's conversion data tells it. Engine-free:
// built from the conversion text alone.
#include <optional>
#include <string>

struct AppsFlyerConversionInfo {
    std::string UserCategory;  // "af_status"
    std::string AFChannel;
    std::string AFSiteId;
    std::string CampaignID;
    std::string Campaign;
    std::string MediaSource;
    std::string IsFirstLaunch = "true";

    // Every field empty, IsFirstLaunch "true"; null keeps that. Otherwise the text is read as a
    // JSON object (an empty text is one without keys): each key present sets its field from
    // the value's text form (a string as it is, a number in decimal, a boolean as "True" or
    // "False"), and a missing "is_first_launch" reads as "false". Text that is not a JSON object
    // answers nullopt.
    static std::optional<AppsFlyerConversionInfo> Build(const std::optional<std::string>& text);

    // The SDK's first launch: "true", and "True", the text a JSON boolean true reads as.
    bool FirstLaunch() const { return IsFirstLaunch == "true" || IsFirstLaunch == "True"; }
};
