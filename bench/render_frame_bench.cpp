// One frame of the showcase drawn headless: the draw-list walk plus software drawing.
#include <benchmark/benchmark.h>

#include "app/game/Showcase.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Fonts.h"
#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/FontMetrics.h"

static void BM_RenderShowcaseFrame(benchmark::State& state) {
    // SetSink hands back the previous sink, kept here so the last line can restore it after the
    // inner block has destroyed the engine.
    auto quiet = engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    {
        engine::Engine eng(std::make_shared<engine::ManualClock>());
        engine::FontMetrics::Set(std::make_shared<engine::render::TtfFontMetrics>());
        auto* showcase = game::Showcase::Launch();
        // Loading gets at most 120 ticks, 2 s of engine time, and stops as soon as the showcase is
        // ready.
        for (int i = 0; i < 120 && !showcase->Ready(); ++i) eng.Tick(1.0 / 60);
        auto painter = engine::render::Painter::CreateOffscreen(540, 960);
        auto box = engine::render::Letterbox::Fit(540, 960);
        // The engine isn't ticked in here, so only clearing, drawing and presenting are timed, on
        // an unchanging scene.
        for (auto _ : state) {
            painter->Clear(engine::Color(0, 0, 0, 1));
            auto stats = engine::render::DrawUi(*painter, box);
            painter->Present();
            benchmark::DoNotOptimize(stats);
        }
    }
    engine::Log::SetSink(std::move(quiet));
}
BENCHMARK(BM_RenderShowcaseFrame)->Unit(benchmark::kMillisecond);
