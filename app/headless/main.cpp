// Runs the game without a window: plays frames (and an optional input
// script), can write screenshots with the desktop's drawing code, and prints
// a one-line summary. Needs no display.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "app/game/Boot.h"
#include "app/game/DebugSettings.h"
#include "app/headless/HeadlessOptions.h"
#include "app/headless/InputScript.h"
#include "app/headless/OpenWindows.h"
#include "app/headless/ScriptPlayer.h"
#include "backend/http/NetworkManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Fonts.h"
#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/FontMetrics.h"

int main(int argc, char** argv) {
    headless::HeadlessOptions o;
    if (auto stop = headless::ParseHeadlessOptions(argc, argv, o, std::cout, std::cerr)) return *stop;
    const int width = o.width, height = o.height;

    auto clock = o.clockStartMillis ? std::make_shared<engine::ManualClock>(*o.clockStartMillis)
                                    : std::make_shared<engine::ManualClock>();
    engine::Engine game(clock);
    engine::FontMetrics::Set(std::make_shared<engine::render::TtfFontMetrics>());
    DebugSettings::SetFlag(o.debug);
    if (!o.server.empty()) {
        // The configured time-outs and client name stay; only where the requests go changes.
        auto config = tarvolen::Network::NetworkConfig::Load();
        if (!config) {
            std::fprintf(stderr, "--server: the network configuration asset cannot be read\n");
            return 2;
        }
        config->domain_personal = config->domain_development = config->domain_production = o.server;
        tarvolen::Network::NetworkManager::Install(std::move(*config));
        std::printf("headless: game server %s\n", o.server.c_str());
    }
    game::Boot();

    std::unique_ptr<engine::render::Painter> painter;
    auto shot = [&](const std::string& path) {
        if (!painter) painter = engine::render::Painter::CreateOffscreen(width, height);
        if (!painter) return false;
        painter->Clear(engine::Color(0.05f, 0.05f, 0.08f, 1));
        engine::render::DrawUi(*painter, engine::render::Letterbox::Fit(width, height));
        painter->Present();
        return painter->SavePng(path);
    };
    headless::ScriptPlayer player(game, 1.0 / 60.0, shot);
    player.SetNetBusy([] {
        try {
            return tarvolen::Network::NetworkManager::Instance().InFlightCount() > 0;
        } catch (const std::exception&) {
            return false;  // no configuration: nothing can be on its way
        }
    });

    // The script is read before start-up: its set-up lines (pref) go into the store first, as if
    // the data folder already held them.
    std::optional<headless::ParsedScript> parsed;
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) {
            std::fprintf(stderr, "script %s cannot be read\n", o.script.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        parsed = headless::ParseInputScript(text.str());
        for (auto& e : parsed->errors) engine::Log::Warning("script: " + e);
        for (const auto& step : parsed->steps)
            if (step.kind == headless::ScriptStep::Kind::Pref)
                engine::PlayerPrefs::SetInt(step.text, step.frames);
    }

    // Start-up first, at 60 frames a second of real time: the catalogue parses on a worker thread,
    // which unpaced headless frames would outrun. Scripts and --frames begin at the home window.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!game::ReachedHome() && std::chrono::steady_clock::now() < giveUp) {
        const auto next = std::chrono::steady_clock::now() + std::chrono::microseconds(16'667);
        player.Frames(1);
        std::this_thread::sleep_until(next);
    }
    // A run that never reached home did not run the game: it fails, and its script, written for
    // home, is not played. The frames and the screenshot still show where it stopped.
    bool ok = game::ReachedHome();
    if (!ok) engine::Log::Error("headless: start-up did not reach the home window within 30 s");

    if (ok && parsed) ok = player.Play(parsed->steps);
    player.Frames(o.frames);
    if (!o.screenshot.empty()) {
        const bool shotTaken = shot(o.screenshot);
        if (shotTaken) std::printf("headless: screenshot written to %s\n", o.screenshot.c_str());
        ok = shotTaken && ok;
    }
    // Quitting keeps what was saved in memory: the store is written before the process ends.
    engine::PlayerPrefs::Save();
    std::printf("headless: open windows: %s\n", headless::OpenWindowNames().c_str());
    std::printf("headless: %d frames, %.2f s of game time, %zu components\n", player.framesRun(),
                engine::Time::time(), game.ComponentCount());
    return ok ? 0 : 1;
}
