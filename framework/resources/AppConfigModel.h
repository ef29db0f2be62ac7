#pragma once
// The app's outside identifiers, as authored in "Config/An_AppConfig".
#include <string>

#include <nlohmann/json_fwd.hpp>

struct AppConfigModel {
    std::string Umengid;
    std::string PlatForm;
    std::string ClientName;
    std::string Name;
    std::string AppsFlyer;
    std::string packageName;
    std::string AppId;
    std::string FaceBookId;
    std::string BuglyId;

    // Members are matched by their field names; a missing one stays empty and one that is not
    // a string is logged and left empty, so one bad entry does not cost the others.
    static AppConfigModel FromJson(const nlohmann::ordered_json& json, const std::string& source);
};
