#pragma once
// Fixture of the analytics tests: a headless engine with a preference store of its own, fresh
// recording stand-ins of the three outside SDKs and of the kit's custom track, an empty logger
// list, and the game outside the editor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/CustomEventTrack.h"
#include "analytics/EventLogger.h"
#include "engine/net/Reachability.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/AppsFlyerSdk.h"
#include "engine/platform/FacebookSdk.h"
#include "engine/platform/UmengSdk.h"
#include "tests/framework/FrameworkTest.h"

namespace antest {

class AnalyticsFixture : public ::testing::Test {
protected:
    AnalyticsFixture() {
        using namespace engine::platform;
        engine::platform::AppInfo::SetIsEditor(false);
        UmengSdk::SetInstance(umeng);
        FacebookSdk::SetInstance(facebook);
        AppsFlyerSdk::SetInstance(appsFlyer);
        CustomEventTrack::SetInstance(kit);
        EventLogger::Instance().EventLoggers.clear();
        EventLogger::Instance().ClearRecorded();
    }
    ~AnalyticsFixture() override {
        using namespace engine::platform;
        EventLogger::Instance().EventLoggers.clear();
        UmengSdk::SetInstance(nullptr);
        FacebookSdk::SetInstance(nullptr);
        AppsFlyerSdk::SetInstance(nullptr);
        CustomEventTrack::SetInstance(nullptr);
        AppInfo::SetIsEditor(false);
        engine::net::Reachability::Set(engine::net::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    // "<method> k=v k=v" for each call, to compare whole sequences at once.
    static std::vector<std::string> Lines(const engine::platform::SdkCallLog& log) {
        std::vector<std::string> out;
        for (const auto& c : log.Calls()) {
            std::string line = c.method;
            for (const auto& [k, v] : c.params) line += " " + k + "=" + v;
            out.push_back(line);
        }
        return out;
    }

    fwtest::EngineFixture env;
    testsupport::LogCapture log;
    std::shared_ptr<engine::platform::DesktopUmengSdk> umeng =
        std::make_shared<engine::platform::DesktopUmengSdk>();
    std::shared_ptr<engine::platform::DesktopFacebookSdk> facebook =
        std::make_shared<engine::platform::DesktopFacebookSdk>();
    std::shared_ptr<engine::platform::DesktopAppsFlyerSdk> appsFlyer =
        std::make_shared<engine::platform::DesktopAppsFlyerSdk>();
    std::shared_ptr<RecordingCustomEventTrack> kit = std::make_shared<RecordingCustomEventTrack>();
};

}  // namespace antest
