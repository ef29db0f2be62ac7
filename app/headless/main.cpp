// Runs the game without a window: plays frames (and an optional input
// script), can write screenshots with the desktop's drawing code, and prints
// a one-line summary. Needs no display.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game/Showcase.h"
#include "app/headless/InputScript.h"
#include "app/headless/ScriptPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Fonts.h"
#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/FontMetrics.h"

static void Usage() {
    std::printf(
        "usage: game_headless [--frames N] [--script FILE] [--screenshot OUT.png] [--width W --height H]\n"
        "  --frames N       frames to run after the script (default 120, at 60 a second)\n"
        "  --script FILE    taps, drags, keys, waits and shots to play first (see InputScript.h)\n"
        "  --screenshot P   write a PNG of the last frame\n");
}

int main(int argc, char** argv) {
    int frames = 120, width = 540, height = 960;
    std::string screenshot, scriptPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", what);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--frames")
            frames = std::atoi(next("--frames"));
        else if (a == "--screenshot")
            screenshot = next("--screenshot");
        else if (a == "--script")
            scriptPath = next("--script");
        else if (a == "--width")
            width = std::atoi(next("--width"));
        else if (a == "--height")
            height = std::atoi(next("--height"));
        else if (a == "--help") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            Usage();
            return 2;
        }
    }
    frames = std::max(0, frames);
    width = std::clamp(width, 54, 4320);
    height = std::clamp(height, 96, 7680);

    engine::Engine game(std::make_shared<engine::ManualClock>());
    engine::FontMetrics::Set(std::make_shared<engine::render::TtfFontMetrics>());
    game::Showcase::Launch();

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

    bool ok = true;
    if (!scriptPath.empty()) {
        std::ifstream in(scriptPath);
        if (!in) {
            std::fprintf(stderr, "script %s cannot be read\n", scriptPath.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = headless::ParseInputScript(text.str());
        for (auto& e : parsed.errors) engine::Log::Warning("script: " + e);
        ok = player.Play(parsed.steps);
    }
    player.Frames(frames);
    if (!screenshot.empty()) {
        ok = shot(screenshot) && ok;
        if (ok) std::printf("headless: screenshot written to %s\n", screenshot.c_str());
    }
    std::printf("headless: %d frames, %.2f s of game time, %zu components\n", player.framesRun(),
                engine::Time::time(), game.ComponentCount());
    return ok ? 0 : 1;
}
