#pragma once
// Fixture of the kit and attribution tests: a headless engine that a test can restart on the
// same preference store, a loopback server that can go away and come back on the same port, an
// assets folder whose kit and network configurations point at that server, and the game
// server's request layer pointed at it too.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/AdReportUtil.h"
#include "analytics/AppsFlyerManager.h"
#include "analytics/CustomEventTrack.h"
#include "analytics/QuonRillBeamConfig.h"
#include "analytics/QuonRillBeamNetworkManager.h"
#include "backend/device/DeviceCommonInfoAndroid.h"
#include "backend/device/QuonDeviceCommonInfoFetcher.h"
#include "backend/http/NetworkManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DeviceBridge.h"
#include "engine/resources/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefStore.h"
#include "framework/debug/Debugger.h"
#include "framework/resources/AppConfig.h"
#include "tests/framework/FrameworkTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/http/TestHttpServer.h"

namespace kittest {

using nlohmann::ordered_json;

// The route the shipped-like test asset gives the ad track.
inline constexpr const char* kAdRoute = "/kit/ad_event";
inline constexpr const char* kCustomRoute = "/vda/v2/userAction";

// One server for the whole run (a stopped one waits out its keep-alive connections); a test
// that stops it gets it back on the same port in the next test.
inline testsupport::TestHttpServer& SharedServer() {
    static auto* server = new testsupport::TestHttpServer();  // lives until the process ends
    return *server;
}

class KitFixture : public ::testing::Test {
protected:
    KitFixture() {
        port = server.Start(server.Port() > 0 ? server.Port() : 0);
        server.Reset();
        WriteAssets(server.BaseUrl());
        engine::Paths::SetDataDir(dataDir.Path());
        engine::Resources::SetRoot(assets.Path());
        AppConfig::Unload();
        store = std::make_unique<engine::PrefStore>(prefsDir.Path());
        engine::PlayerPrefs::Bind(store.get());
        clock = std::make_shared<engine::ManualClock>();
        eng = std::make_unique<engine::Engine>(clock);
        fwtest::ClearBus();
        bridge = std::make_shared<engine::platform::RecordingDeviceBridge>();
        bridge->deviceId = "device-123";
        bridge->countryCode = "DE";
        engine::platform::DeviceBridge::SetInstance(bridge);
        tarvolen::QuonDeviceCommonInfoFetcher::SetCommonInfo(
            std::make_shared<tarvolen::DeviceCommonInfoAndroid>());
        engine::platform::AppInfo::SetVersion("2.3.4");
        tarvolen::Network::NetworkConfig net;
        net.type = 0;
        net.domain_personal = server.BaseUrl();
        net.AndroidClientName = "test_client";
        net.RequestTimeout = 5;
        net.ConnectTimeout = 2;
        tarvolen::Network::NetworkManager::Install(net);
        QuonRillBeamNetwork::QuonRillBeamNetworkManager::Instance().Reset();
        QuonRillBeamNetwork::QuonRillBeamAPIBaseHelper::ConfigAPIBaseInfo({});
        CustomEventTrack::SetInstance(nullptr);
        AdReportUtil::ResetForTest();
        AppsFlyerManager::Instance().Reload();
    }
    ~KitFixture() override {
        eng.reset();
        fwtest::ClearBus();
        QuonRillBeamNetwork::QuonRillBeamNetworkManager::Instance().Reset();
        AdReportUtil::ResetForTest();
        tarvolen::Network::NetworkManager::ResetInstance();
        tarvolen::QuonDeviceCommonInfoFetcher::SetCommonInfo(nullptr);
        engine::platform::DeviceBridge::SetInstance(nullptr);
        engine::PlayerPrefs::Bind(nullptr);
        store.reset();
        engine::Resources::SetRoot("");
        AppConfig::Unload();
        engine::Paths::SetDataDir("");
    }

    void WriteAssets(const std::string& base) {
        namespace fs = std::filesystem;
        fs::create_directories(fs::path(assets.Path()) / "Config");
        ordered_json kit = {{"isDebug", false},
                            {"domain_development", base},
                            {"domain_production", base},
                            {"AndroidClientRoute", std::string(kAdRoute).substr(1)},
                            {"AndroidClientName", "kit_client"},
                            {"custom_event_domain", base}};
        std::ofstream(fs::path(assets.Path()) / "Config/QuonRillBeamConfig.json") << kit.dump();
        std::ofstream(fs::path(assets.Path()) / "Config/An_AppConfig.json")
            << R"({"packageName": "com.test.puzzles", "AppId": "com.test.puzzles"})";
    }

    // The app killed and started again: the engine and everything on it go, the stored
    // preferences stay.
    void Restart() {
        eng.reset();
        fwtest::ClearBus();
        QuonRillBeamNetwork::QuonRillBeamNetworkManager::Instance().Reset();
        AdReportUtil::ResetForTest();
        engine::PlayerPrefs::Bind(nullptr);
        store.reset();
        store = std::make_unique<engine::PrefStore>(prefsDir.Path());
        engine::PlayerPrefs::Bind(store.get());
        eng = std::make_unique<engine::Engine>(clock);
        AppsFlyerManager::Instance().Reload();
    }

    // Ticks frames (with real pauses, for the network) until `done` or the limit.
    bool TickUntil(const std::function<bool()>& done, double seconds = 10) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            eng->Tick(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Ticks game time on by `seconds` in steps of 1/8 s.
    void Advance(double seconds) {
        for (double t = 0; t < seconds; t += 0.125) eng->Tick(0.125);
    }

    // The records the server received on a route, in arrival order, unpacked from the
    // {"data": "<array text>"} bodies.
    std::vector<ordered_json> Received(const std::string& path) const {
        std::vector<ordered_json> out;
        for (const auto& r : server.Requests()) {
            if (r.path != path) continue;
            auto body = ordered_json::parse(r.body, nullptr, false);
            if (!body.is_object() || !body["data"].is_string()) continue;
            for (auto& record : ordered_json::parse(body["data"].get<std::string>())) out.push_back(record);
        }
        return out;
    }
    size_t RequestsTo(const std::string& path) const {
        size_t n = 0;
        for (const auto& r : server.Requests()) n += r.path == path;
        return n;
    }
    bool NothingPending() const {
        return QuonRillBeamNetwork::QuonRillBeamNetworkManager::Instance().PendingCount() == 0;
    }

    testsupport::TestHttpServer& server = SharedServer();
    int port = 0;
    testsupport::TempDir assets;
    testsupport::TempDir prefsDir;
    testsupport::TempDir dataDir;
    testsupport::LogCapture log;
    std::unique_ptr<engine::PrefStore> store;
    std::shared_ptr<engine::ManualClock> clock;
    std::unique_ptr<engine::Engine> eng;
    std::shared_ptr<engine::platform::RecordingDeviceBridge> bridge;
};

}  // namespace kittest
