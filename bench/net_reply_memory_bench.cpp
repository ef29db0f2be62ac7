// One 3 MiB reply through the transport, the request layer and the batcher, to the
// caller's success callback. Reports the peak of the memory the game's side allocated
// for it, as a multiple of the reply's size: each copy of the body on the way adds one.
// The loopback server's own allocations are not counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "backend/api/Networker.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/LoopbackBackend.h"

namespace {

constexpr size_t kReply = 3u << 20;

void BM_NetReplyPeakMemory(benchmark::State& state) {
    benchsupport::LoopbackBackend backend;
    const std::string body = R"({"code":1,"msg":"","data":{"level":")" + std::string(kReply, 'x') + R"("}})";
    backend.server.SetHandler([&body](const testsupport::RecordedRequest&) {
        benchsupport::AllocationCounter::IgnoreThisThread();
        return std::optional(testsupport::ScriptedReply::Json(body));
    });
    auto& net = tarvolen::Networker::Instance();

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
            backend.eng.Tick(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (got < kReply) ++failures;
        peakRatio =
            std::max(peakRatio, static_cast<double>(benchsupport::AllocationCounter::Peak() - base) / kReply);
    }
    state.counters["peak_per_reply_size"] = peakRatio;
    state.counters["failures"] = static_cast<double>(failures);
}
BENCHMARK(BM_NetReplyPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
