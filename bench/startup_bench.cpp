// Start-up: from the boot call to the first frame drawn with the home window, headless, with
// the full shipped catalogue and the engine's real clock (so the sequence's own 0.2 s pause and
// the frames between its steps count). Requests go nowhere and are never answered, as with the
// shipped ".invalid" servers. Goal: under 400 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/game/Boot.h"
#include "app/game/GameController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Fonts.h"
#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/FontMetrics.h"
#include "framework/ui/UIManager.h"

namespace {

class NeverAnswers : public engine::net::HttpClient {
public:
    void Send(engine::net::HttpRequest, engine::net::HttpCompletion) override {}
    void Abort(const std::string&) override {}
    void SetTimeouts(engine::net::HttpTimeouts t) override { m_timeouts = t; }
    engine::net::HttpTimeouts Timeouts() const override { return m_timeouts; }

private:
    engine::net::HttpTimeouts m_timeouts;
};

bool HomeShown() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene || scene->name() != "Main") return false;
    UIManager* ui = UIManager::Instance();
    // Until the home window's layout exists the currency panel is the last window opened.
    return ui->GetWindowIsOpen(UIWindowType::Home_Page) || ui->GetWindowIsOpen(UIWindowType::CashPanel_Page);
}

void BM_StartUpToHomeFirstFrame(benchmark::State& state) {
    auto quiet = engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
    engine::net::HttpClient::SetInstance(std::make_shared<NeverAnswers>());
    const auto dir = std::filesystem::temp_directory_path() / "startup_bench_prefs";
    auto painter = engine::render::Painter::CreateOffscreen(540, 960);
    const auto box = engine::render::Letterbox::Fit(540, 960);
    int frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        auto store = std::make_unique<engine::PrefStore>(dir.string());
        // Once per process in the game; every run here is a fresh launch.
        GameController::ResetStatics();
        engine::PlayerPrefs::Bind(store.get());
        const auto start = std::chrono::steady_clock::now();
        {
            engine::Engine game;
            engine::FontMetrics::Set(std::make_shared<engine::render::TtfFontMetrics>());
            game::Boot();
            auto last = std::chrono::steady_clock::now();
            frames = 0;
            bool drawnHome = false;
            while (!drawnHome && frames < 10'000) {
                auto now = std::chrono::steady_clock::now();
                game.Tick(std::chrono::duration<double>(now - last).count());
                last = now;
                ++frames;
                painter->Clear(engine::Color(0, 0, 0, 1));
                engine::render::DrawUi(*painter, box);
                painter->Present();
                drawnHome = HomeShown();
            }
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        engine::PlayerPrefs::Bind(nullptr);
        store.reset();
    }
    state.counters["frames"] = frames;
    std::filesystem::remove_all(dir);
    engine::net::HttpClient::SetInstance(nullptr);
    engine::Resources::SetRoot("");
    engine::Log::SetSink(std::move(quiet));
}

}  // namespace

BENCHMARK(BM_StartUpToHomeFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
