#pragma once
// Fixture of the backend tests: a headless engine on a stopped clock, a preference
// store of its own, a recording device bridge, and the request layer pointed at a
// loopback server that lives for the whole test run.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "backend/device/DeviceCommonInfoAndroid.h"
#include "backend/device/QuonDeviceCommonInfoFetcher.h"
#include "backend/http/ContestVersions.h"
#include "backend/http/NetworkManager.h"
#include "backend/http/QuonClientRequest.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DeviceBridge.h"
#include "engine/resources/Paths.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefStore.h"
#include "framework/events/Messenger.h"
#include "tests/support/LogCapture.h"
#include "tests/support/http/TestHttpServer.h"

namespace betest {

using tarvolen::Network::ErrorState;
using tarvolen::Network::NetworkError;

inline testsupport::TestHttpServer& Server() {
    static testsupport::TestHttpServer* server = [] {
        auto* s = new testsupport::TestHttpServer();  // lives until the process ends
        s->Start();
        return s;
    }();
    return *server;
}

inline tarvolen::Network::NetworkConfig LoopbackConfig(const std::string& base, int requestTimeout = 5) {
    tarvolen::Network::NetworkConfig c;
    c.type = 0;
    c.domain_personal = base;
    c.AndroidClientName = "test_client";
    c.RequestTimeout = requestTimeout;
    c.ConnectTimeout = 2;
    return c;
}

// What reached a pair of callbacks.
struct Outcome {
    int successes = 0;
    int failures = 0;
    std::string text;
    NetworkError error;
    int Calls() const { return successes + failures; }
};

// A transport that completes only when the test says so (states loopback cannot produce).
class FakeTransport : public engine::net::HttpClient {
public:
    struct Sent {
        engine::net::HttpRequest request;
        engine::net::HttpCompletion onDone;
    };
    void Send(engine::net::HttpRequest request, engine::net::HttpCompletion onDone) override {
        sent.push_back({std::move(request), std::move(onDone)});
    }
    void Abort(const std::string& tag) override { aborted.push_back(tag); }
    void SetTimeouts(engine::net::HttpTimeouts t) override { timeouts = t; }
    engine::net::HttpTimeouts Timeouts() const override { return timeouts; }
    // Delivers on the next frame, as the real transport does.
    void Complete(size_t index, engine::net::HttpResult result) {
        auto s = sent.at(index);
        engine::MainThreadDispatcher::Instance().Post([s, result] { s.onDone(s.request, result); });
    }

    std::vector<Sent> sent;
    std::vector<std::string> aborted;
    engine::net::HttpTimeouts timeouts;
};

class BackendFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetDataDir(dataDir.Path());
        engine::PlayerPrefs::Bind(store.get());
        clock->SetAutoAdvance(false);
        for (int k = 0; k <= 84; ++k) MessengerInternal::RemoveAllListener(static_cast<MessageDefines>(k));
        Server().Reset();
        bridge = std::make_shared<engine::platform::RecordingDeviceBridge>();
        bridge->deviceId = "device-123";
        engine::platform::DeviceBridge::SetInstance(bridge);
        tarvolen::QuonDeviceCommonInfoFetcher::SetCommonInfo(
            std::make_shared<tarvolen::DeviceCommonInfoAndroid>());
        engine::platform::AppInfo::SetVersion("2.3.4");
        tarvolen::Network::ContestVersions::SetActivityVersionProvider(nullptr);
        tarvolen::Network::ContestVersions::SetActivitySpVersionProvider(nullptr);
        tarvolen::Network::NetworkManager::Install(LoopbackConfig(Server().BaseUrl()));
        // As when the batcher has just been made: its request objects install the headers.
        tarvolen::Network::request_detail::InstallCommonHeaders();
    }

    void TearDown() override {
        tarvolen::Network::NetworkManager::ResetInstance();
        tarvolen::QuonDeviceCommonInfoFetcher::SetCommonInfo(nullptr);
        engine::platform::DeviceBridge::SetInstance(nullptr);
        engine::PlayerPrefs::Bind(nullptr);
        engine::Paths::SetDataDir("");
    }

    // Ticks frames (with real pauses, for the network) until `done` or the limit.
    bool TickUntil(const std::function<bool()>& done, double seconds = 10) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine.Tick(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Afterwards no callback of what was sent can still come: the manager and the transport
    // are dropped (the transport's worker ends, having posted all it had; what was in flight
    // ends as aborted) and one frame delivers the posts. Then a fresh loopback manager is in.
    void DeliverEverything() {
        std::weak_ptr<engine::net::HttpClient> transport = engine::net::HttpClient::Shared();
        tarvolen::Network::NetworkManager::ResetInstance();
        engine::net::HttpClient::SetInstance(nullptr);
        ASSERT_TRUE(transport.expired()) << "something else still holds the transport";
        engine.Tick(1.0 / 60);
        tarvolen::Network::NetworkManager::Install(LoopbackConfig(Server().BaseUrl()));
        tarvolen::Network::request_detail::InstallCommonHeaders();
    }

    template <class Output>
    static tarvolen::Network::RequestSuccess<Output> Success(Outcome& o) {
        return [&o](const Output& out) {
            ++o.successes;
            o.text = out.output;
        };
    }
    static tarvolen::Network::RequestFail Fail(Outcome& o) {
        return [&o](const NetworkError& e) {
            ++o.failures;
            o.error = e;
        };
    }

    testsupport::TempDir prefsDir;
    testsupport::TempDir dataDir;
    std::unique_ptr<engine::PrefStore> store = std::make_unique<engine::PrefStore>(prefsDir.Path());
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::Engine engine{clock};
    std::shared_ptr<engine::platform::RecordingDeviceBridge> bridge;
    testsupport::TestHttpServer& server = Server();
};

}  // namespace betest
