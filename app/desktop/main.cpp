// The desktop game: a window showing the game, with sound.
#include <cstdio>
#include <iostream>
#include <limits>

#include <CLI/CLI.hpp>

#include "app/game/Boot.h"
#include "app/game/DebugSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/desktop/DesktopHost.h"
#include "engine/desktop/MixerAudioBackend.h"
#include "engine/platform/DesktopDeviceBridge.h"
#include "engine/render/Fonts.h"
#include "engine/render/UiRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/FontMetrics.h"

int main(int argc, char** argv) {
    engine::desktop::HostOptions options;
    options.title = "Brenvika";
    bool mute = false, noVsync = false;
    constexpr int kMost = std::numeric_limits<int>::max();
    CLI::App app{"Brenvika: the game in a window.", "game_desktop"};
    app.add_option("--frames", options.maxFrames, "stop after this many frames")->check(CLI::Range(0, kMost));
    app.add_option("--close-after", options.closeAfter, "ask the window to close after this many frames")
        ->check(CLI::Range(0, kMost));
    // The width follows from the height, so it must stay small enough to compute.
    app.add_option("--height", options.windowHeight, "window height in pixels (at least 320 are used)")
        ->check(CLI::Range(1, 16384));
    app.add_flag("--no-vsync", noVsync, "draw without waiting for vsync");
    app.add_flag("--mute", mute, "no sound");
    bool debug = false;
    app.add_flag("--debug", debug, "developer mode: keep the debug log and allow the cheat panel");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "game_desktop: " << e.what() << "\nRun with --help for the options.\n";
        return 2;
    }
    options.vsync = !noVsync;
    // The host outlives the engine: the engine's sound backend closes before SDL does.
    engine::desktop::DesktopHost host(options);
    if (!host.Open()) return 2;
    engine::Engine game;
    engine::FontMetrics::Set(std::make_shared<engine::render::TtfFontMetrics>());
    // The machine answers the device questions; links open with the desktop's opener.
    engine::platform::DeviceBridge::SetInstance(std::make_shared<engine::platform::DesktopDeviceBridge>());
    if (!mute)
        if (auto mixer = engine::desktop::MixerAudioBackend::Open())
            engine::AudioSystem::Of(game).SetBackend(std::move(mixer));
    DebugSettings::SetFlag(debug);
    game::Boot();
    int rc = host.Run(game, [&](engine::render::Painter& p) { engine::render::DrawUi(p, host.Box()); });
    // Quitting keeps what was saved in memory: the store is written before the process ends.
    engine::PlayerPrefs::Save();
    std::printf("desktop: %d frames\n", host.FramesRun());
    return rc;
}
