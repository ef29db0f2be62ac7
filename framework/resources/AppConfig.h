#pragma once
// The app's outside identifiers (analytics, attribution, Facebook, crash reporter), read from
// "Config/An_AppConfig" the first time any of them is asked for and kept for the run.
//
//   FacebookInit(AppConfig::FaceBookId());
//
// A missing or malformed asset leaves every identifier empty (logged once); it is not read again.
#include <optional>
#include <string>

#include "framework/resources/AppConfigModel.h"

class AppConfig {
public:
    static constexpr const char* CONFIG_PATH = "Config/An_AppConfig";

    static const std::string& UmengId() { return Model().Umengid; }
    static const std::string& Platform() { return Model().PlatForm; }
    static const std::string& ClientName() { return Model().ClientName; }
    static const std::string& BossName() { return Model().Name; }
    static const std::string& AppsFlyer() { return Model().AppsFlyer; }
    static const std::string& PackageName() { return Model().packageName; }
    static const std::string& AppId() { return Model().AppId; }
    static const std::string& FaceBookId() { return Model().FaceBookId; }
    static const std::string& BuglyId() { return Model().BuglyId; }

    // The loaded asset; empty until a property was read.
    static const std::optional<AppConfigModel>& appConfigModel();
    // Forgets the loaded asset, so the next read loads it again (tests, asset tools).
    static void Unload();

private:
    static const AppConfigModel& Model();
};
