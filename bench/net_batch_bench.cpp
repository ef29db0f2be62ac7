// 1,000 batched requests in flight at once: the batcher sends them to a
// loopback server while the game's frame loop runs at 60 frames a second.
// Reports requests per second and the main thread's time per frame (the
// frame's own work, not the wait for the next frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "backend/api/Networker.h"
#include "bench/support/LoopbackBackend.h"
#include "engine/core/Engine.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRequests = 1000;
constexpr double kFrame = 1.0 / 60;

// Runs each iteration in two phases: queue all the requests at once, then tick the engine until
// every one has been answered. Three pushes go before each send, so an iteration makes 3,000
// pushes and 1,000 sends.
void BM_NetBatch1000(benchmark::State& state) {
    benchsupport::LoopbackBackend backend;
    backend.server.SetDefaultReply(
        testsupport::ScriptedReply::Json(R"({"code":1,"msg":"","data":{"level":"ok"}})"));
    engine::Engine& eng = backend.eng;
    auto& net = tarvolen::Networker::Instance();
    // 90 ticks are 1.5 s of engine time, spent before the timed loop so that start-up work stays
    // out of the counters.
    for (int i = 0; i < 90; ++i) eng.Tick(kFrame);

    double frameSeconds = 0, frameMax = 0, sendSeconds = 0;
    int64_t frames = 0, failures = 0;
    for (auto _ : state) {
        // The callbacks hold this by reference, so the iteration must not end before all of them
        // have run.
        int done = 0;
        auto start = Clock::now();
        for (int i = 0; i < kRequests; ++i) {
            net.PushSend("level", std::to_string(i));
            net.PushSend("score", std::to_string(i * 7));
            net.PushSend("profile", R"({"name":"bench","gold":120})");
            net.Send([&](const tarvolen::Network::CheckInOutput&) { ++done; },
                     [&](const tarvolen::Network::NetworkError&) { ++done, ++failures; });
        }
        sendSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        auto nextFrame = Clock::now();
        while (done < kRequests) {
            auto t0 = Clock::now();
            eng.Tick(kFrame);
            double spent = std::chrono::duration<double>(Clock::now() - t0).count();
            frameSeconds += spent;
            frameMax = std::max(frameMax, spent);
            ++frames;
            // The deadline advances from the last deadline, not from now, so a late frame is
            // caught up: after a 20 ms tick there is no sleep, and the next deadline is still 33.3
            // ms from the start.
            nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
            std::this_thread::sleep_until(nextFrame);
        }
    }
    // The count is per iteration: five iterations in 2 s give 2,500 a second.
    state.counters["requests_per_s"] =
        benchmark::Counter(static_cast<double>(kRequests), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["frame_ms_mean"] = frames ? 1000.0 * frameSeconds / static_cast<double>(frames) : 0;
    state.counters["frame_ms_max"] = 1000.0 * frameMax;
    state.counters["frames_in_flight"] =
        static_cast<double>(frames) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["send_1000_ms"] = 1000.0 * sendSeconds / static_cast<double>(state.iterations());
    state.counters["failures"] = static_cast<double>(failures);
}
// Wall time is needed because the loop mostly sleeps, which CPU time would leave out of the rate.
BENCHMARK(BM_NetBatch1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
