// Hit-testing a busy screen: 2,000 raycast targets in 20 masked panels of
// 100 buttons (each an image with a label), under one canvas.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Owns the engine and the scene shared by the benchmarks below. The button listeners capture this,
// so the object has to stay where it was built.
struct Screen2000 {
    std::unique_ptr<Engine> engine;
    std::vector<Vector2> points;
    int clicks = 0;

    Screen2000() {
        engine = std::make_unique<Engine>(std::make_shared<ManualClock>());
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        for (int p = 0; p < 20; ++p) {
            GameObject* panel = GameObject::Create("Panel" + std::to_string(p), canvas);
            auto* prt = panel->AddComponent<RectTransform>();
            prt->SetSizeDelta({520, 370});
            // Two columns at x -270 and 270, ten rows 190 apart from y -855 to 855: panel 19 lands
            // at (270, 855). Panels are 370 tall, so neighbours in a column overlap.
            prt->SetAnchoredPosition({-270.f + 540 * (p % 2), -855.f + 190 * (p / 2)});
            panel->AddComponent<Image>();
            panel->AddComponent<Mask>();
            for (int b = 0; b < 100; ++b) {
                GameObject* go = GameObject::Create("Button" + std::to_string(b), panel);
                auto* rt = go->AddComponent<RectTransform>();
                rt->SetSizeDelta({48, 34});
                // Ten by ten buttons in steps of 52 and 37, which leaves gaps of 4 and 3. The grid
                // spans 516 by 367, just under the panel's 520 by 370.
                rt->SetAnchoredPosition({-234.f + 52 * (b % 10), -166.f + 37 * (b / 10)});
                go->AddComponent<Image>();
                go->AddComponent<Button>()->onClick().AddListener([this] { ++clicks; });
                GameObject* label = GameObject::Create("Label", go);
                label->AddComponent<RectTransform>();
                // The label takes no raycasts, so a button adds one target, its image, and not
                // two.
                label->AddComponent<Text>()->SetRaycastTarget(false);
            }
        }
        // One frame runs before anything is measured, which keeps first-frame work out of the
        // timed loops.
        engine->Tick(1.0 / 60);
        // Points spread over the screen, most of them on a button.
        for (int i = 0; i < 1024; ++i)
            points.push_back({static_cast<float>((i * 397) % 1080), static_cast<float>((i * 751) % 1920)});
    }
};

void BM_RaycastFirst(benchmark::State& state) {
    Screen2000 s;
    UISystem& ui = UISystem::Get();
    RaycastResult r;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        // There are 1024 points, a power of two, so the mask wraps the index: pass 1024 uses point
        // 0 again. The result adds one to hits when something was found.
        hits += ui.RaycastFirst(s.points[i++ & 1023], r);
        benchmark::DoNotOptimize(r);
    }
    // Share of points that found a target. A change here means the scene or the hit rules changed,
    // so timings from before and after no longer compare.
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastFirst);

// Nothing under the point: the walk visits every target.
void BM_RaycastMiss(benchmark::State& state) {
    Screen2000 s;
    UISystem& ui = UISystem::Get();
    RaycastResult r;
    for (auto _ : state) {
        ui.RaycastFirst({-50, -50}, r);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RaycastMiss);

void BM_RaycastAll(benchmark::State& state) {
    Screen2000 s;
    UISystem& ui = UISystem::Get();
    // Kept outside the loop so that storage the vector has grown can serve later passes.
    std::vector<RaycastResult> hits;
    size_t i = 0;
    for (auto _ : state) {
        ui.RaycastAll(s.points[i++ & 1023], hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_RaycastAll);

// A whole frame with a finger on the screen: touch update, raycast, enter/exit and drag handling.
void BM_FrameWithDraggingFinger(benchmark::State& state) {
    Screen2000 s;
    // The press and the frame that handles it come before the loop, so the timed frames hold moves
    // alone. The finger stays down throughout and jumps far each frame, from (0, 0) to (397, 751)
    // to (794, 1502).
    InputBackend::PointerDown(0, s.points[0]);
    s.engine->Tick(1.0 / 60);
    size_t i = 1;
    for (auto _ : state) {
        InputBackend::PointerMove(0, s.points[i++ & 1023]);
        s.engine->Tick(1.0 / 60);
    }
}
BENCHMARK(BM_FrameWithDraggingFinger);

void BM_CollectDrawables(benchmark::State& state) {
    Screen2000 s;
    UISystem& ui = UISystem::Get();
    for (auto _ : state) {
        // The list is made and destroyed inside the loop, so both costs are part of the time.
        auto items = ui.CollectDrawables();
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_CollectDrawables);

}  // namespace
