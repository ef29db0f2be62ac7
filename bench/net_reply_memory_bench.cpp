// One 3 MiB reply through the transport, the request layer and the batcher, to the
// caller's success callback. Reports the peak of the memory the game's side allocated
// for it, as a multiple of the reply's size: each copy of the body on the way adds one.
// The loopback server's own allocations are not counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "backend/api/Networker.h"
#include "backend/device/DeviceCommonInfoAndroid.h"
#include "backend/device/QuonDeviceCommonInfoFetcher.h"
#include "backend/http/NetworkManager.h"
#include "backend/sync/ServerGameData.h"
#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/platform/DeviceBridge.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefStore.h"
#include "tests/support/http/TestHttpServer.h"

namespace {

constexpr size_t kReply = 3u << 20;

void BM_NetReplyPeakMemory(benchmark::State& state) {
    auto dir =
        std::filesystem::temp_directory_path() / ("net-mem-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    {
        engine::PrefStore store(dir.string());
        engine::PlayerPrefs::Bind(&store);
        engine::platform::DeviceBridge::SetInstance(
            std::make_shared<engine::platform::RecordingDeviceBridge>());
        tarvolen::QuonDeviceCommonInfoFetcher::SetCommonInfo(
            std::make_shared<tarvolen::DeviceCommonInfoAndroid>());

        testsupport::TestHttpServer server;
        server.Start();
        server.SetRecording(false);
        const std::string body =
            R"({"code":1,"msg":"","data":{"level":")" + std::string(kReply, 'x') + R"("}})";
        server.SetHandler([&body](const testsupport::RecordedRequest&) {
            benchsupport::AllocationCounter::IgnoreThisThread();
            return std::optional(testsupport::ScriptedReply::Json(body));
        });

        tarvolen::Network::NetworkConfig config;
        config.domain_personal = server.BaseUrl();
        config.AndroidClientName = "bench";
        tarvolen::Network::NetworkManager::Install(config);

        engine::Engine eng;
        tarvolen::User_Data user;
        user.UserID = "bench-user";
        tarvolen::ServerGameData::Instance()->SetUser(user);
        auto& net = tarvolen::Networker::Instance();
        engine::PlayerPrefs::Save();

        double peakRatio = 0;
        int64_t failures = 0;
        for (auto _ : state) {
            bool done = false;
            size_t got = 0;
            long long base = benchsupport::AllocationCounter::StartPeak();
            net.PushSend("level", "1");
            net.Send(
                [&](const tarvolen::Network::CheckInOutput& out) {
                    got = out.output.size();
                    done = true;
                },
                [&](const tarvolen::Network::NetworkError&) { done = true, ++failures; });
            while (!done) {
                eng.Tick(1.0 / 60);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (got < kReply) ++failures;
            peakRatio = std::max(
                peakRatio, static_cast<double>(benchsupport::AllocationCounter::Peak() - base) / kReply);
        }
        state.counters["peak_per_reply_size"] = peakRatio;
        state.counters["failures"] = static_cast<double>(failures);

        tarvolen::Network::NetworkManager::ResetInstance();
        tarvolen::QuonDeviceCommonInfoFetcher::SetCommonInfo(nullptr);
        engine::platform::DeviceBridge::SetInstance(nullptr);
        engine::PlayerPrefs::Bind(nullptr);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_NetReplyPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
