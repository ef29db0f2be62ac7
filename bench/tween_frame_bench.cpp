// One frame with 500 running tweens: a busy screen (board cells, a sequence
// per cell, a fading toast) must leave most of a 16 ms frame to the game.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr int kTweens = 500;
constexpr float kLong = 1e6f;  // never ends while measured

// 500 tweens of the kinds the game mixes: moves, scales, colours through a
// setter, and sequences of two moves.
void Populate(std::vector<engine::GameObject*>& objects, std::vector<engine::Color>& colours) {
    const engine::Ease eases[] = {engine::Ease::Linear, engine::Ease::InSine, engine::Ease::OutBack,
                                  engine::Ease::OutBounce};
    colours.resize(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        auto* go = engine::GameObject::Create("cell");
        objects.push_back(go);
        engine::Transform& t = go->transform();
        engine::Ease ease = eases[i % 4];
        switch (i % 4) {
            case 0:
                engine::Tween::LocalMove(t, {100, 200, 0}, kLong).SetEase(ease);
                break;
            case 1:
                engine::Tween::Scale(t, 2.f, kLong).SetEase(ease);
                break;
            case 2: {
                engine::Color* c = &colours[i];
                engine::Tween::To<engine::Color>([c] { return *c; }, [c](engine::Color v) { *c = v; },
                                                 engine::Color(0, 0, 0, 0), kLong)
                    .SetEase(ease)
                    .SetUpdate(true);
                break;
            }
            default: {
                engine::Sequence s = engine::Sequence::Create();
                s.Append(engine::Tween::LocalMoveX(t, 50, kLong).SetEase(ease))
                    .Append(engine::Tween::LocalMoveY(t, 50, kLong));
                break;
            }
        }
    }
}

void BM_TweenManagerFrame500(benchmark::State& state) {
    engine::Engine engine(std::make_shared<engine::ManualClock>());
    std::vector<engine::GameObject*> objects;
    std::vector<engine::Color> colours;
    Populate(objects, colours);
    auto& manager = engine::TweenManager::Of(engine);
    manager.Update(0, 0);  // start them
    for (auto _ : state) manager.Update(1.0 / 60, 1.0 / 60);
    if (manager.ActiveCount() != kTweens) state.SkipWithError("tweens ended while measured");
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenManagerFrame500);

// The same through a whole engine frame, to see the tweens' share of it.
void BM_EngineTickWith500Tweens(benchmark::State& state) {
    engine::Engine engine(std::make_shared<engine::ManualClock>());
    std::vector<engine::GameObject*> objects;
    std::vector<engine::Color> colours;
    Populate(objects, colours);
    engine.Tick(1.0 / 60);
    for (auto _ : state) engine.Tick(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_EngineTickWith500Tweens);

}  // namespace
