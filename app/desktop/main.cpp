// The desktop game: a window showing the game, with sound.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/game/Showcase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/desktop/DesktopHost.h"
#include "engine/desktop/MixerAudioBackend.h"
#include "engine/platform/DesktopDeviceBridge.h"
#include "engine/render/Fonts.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/FontMetrics.h"

int main(int argc, char** argv) {
    engine::desktop::HostOptions options;
    bool sound = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            options.maxFrames = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--height") == 0 && i + 1 < argc)
            options.windowHeight = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--no-vsync") == 0)
            options.vsync = false;
        else if (std::strcmp(argv[i], "--close-after") == 0 && i + 1 < argc)
            options.closeAfter = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--mute") == 0)
            sound = false;
        else if (std::strcmp(argv[i], "--help") == 0) {
            std::printf(
                "usage: game_desktop [--frames N] [--close-after N] [--height PX] [--no-vsync] [--mute]\n");
            return 0;
        }
    }
    // The host outlives the engine: the engine's sound backend closes before SDL does.
    engine::desktop::DesktopHost host(options);
    if (!host.Open()) return 2;
    engine::Engine game;
    engine::FontMetrics::Set(std::make_shared<engine::render::TtfFontMetrics>());
    // The machine answers the device questions; links open with the desktop's opener.
    engine::platform::DeviceBridge::SetInstance(std::make_shared<engine::platform::DesktopDeviceBridge>());
    if (sound)
        if (auto mixer = engine::desktop::MixerAudioBackend::Open())
            engine::AudioSystem::Of(game).SetBackend(std::move(mixer));
    game::Showcase::Launch();
    int rc = host.Run(game, [&](engine::render::Painter& p) { engine::render::DrawUi(p, host.Box()); });
    std::printf("desktop: %d frames\n", host.FramesRun());
    return rc;
}
