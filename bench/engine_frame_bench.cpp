// One frame of a busy scene: 1,000 objects with a per-frame component and
// 1,000 tasks waiting on timers.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 1.5f; }
};

// The loop never ends by itself, so each task is still waiting when the engine goes away.
engine::Task Wait(double s) {
    while (true) co_await engine::Seconds(s);
}

void BM_EngineTick(benchmark::State& state) {
    engine::Engine eng(std::make_shared<engine::ManualClock>());
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 1000; ++i) {
        auto* go = engine::GameObject::Create("obj" + std::to_string(i));
        spinners.push_back(go->AddComponent<Spinner>());
    }
    // At 1/60 s a tick the shortest wait, 3600 s, spans 216,000 ticks, and no two waits have the
    // same length.
    for (int i = 0; i < 1000; ++i) spinners[static_cast<size_t>(i)]->StartCoroutine(Wait(3600.0 + i));
    // One untimed tick keeps the first-frame work of new objects and tasks out of the measurement.
    eng.Tick(1.0 / 60);
    for (auto _ : state) eng.Tick(1.0 / 60);
    benchmark::DoNotOptimize(spinners[0]->angle);
}
BENCHMARK(BM_EngineTick)->Unit(benchmark::kMicrosecond);

}  // namespace
