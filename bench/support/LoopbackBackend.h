#pragma once
// What a benchmark of the request layer stands on: a preference store in a fresh folder, the
// device facts, a loopback game server with the request layer pointed at it, a running
// engine on the system clock and a signed-in player. Undone in reverse when it goes.
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "backend/device/DeviceCommonInfoAndroid.h"
#include "backend/device/QuonDeviceCommonInfoFetcher.h"
#include "backend/http/NetworkManager.h"
#include "backend/sync/ServerGameData.h"
#include "engine/core/Engine.h"
#include "engine/platform/DeviceBridge.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefStore.h"
#include "tests/support/http/TestHttpServer.h"

namespace benchsupport {

class LoopbackBackend {
    // Made first and removed last.
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("bench-" + std::to_string(std::random_device{}()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    Folder m_folder;
    engine::PrefStore m_store{m_folder.path.string()};

public:
    LoopbackBackend() {
        engine::PlayerPrefs::Bind(&m_store);
        engine::platform::DeviceBridge::SetInstance(
            std::make_shared<engine::platform::RecordingDeviceBridge>());
        tarvolen::QuonDeviceCommonInfoFetcher::SetCommonInfo(
            std::make_shared<tarvolen::DeviceCommonInfoAndroid>());
        server.Start();
        server.SetRecording(false);
        tarvolen::Network::NetworkConfig config;
        config.domain_personal = server.BaseUrl();
        config.AndroidClientName = "bench";
        tarvolen::Network::NetworkManager::Install(config);
        tarvolen::User_Data user;
        user.UserID = "bench-user";
        tarvolen::ServerGameData::Instance()->SetUser(user);
        // Settle the set-up's preference writes before anything is measured.
        engine::PlayerPrefs::Save();
    }
    ~LoopbackBackend() {
        tarvolen::Network::NetworkManager::ResetInstance();
        tarvolen::QuonDeviceCommonInfoFetcher::SetCommonInfo(nullptr);
        engine::platform::DeviceBridge::SetInstance(nullptr);
        engine::PlayerPrefs::Bind(nullptr);
    }
    LoopbackBackend(const LoopbackBackend&) = delete;
    LoopbackBackend& operator=(const LoopbackBackend&) = delete;

    testsupport::TestHttpServer server;
    engine::Engine eng;  // the system clock: frames are paced in real time
};

}  // namespace benchsupport
