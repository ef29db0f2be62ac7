// The desktop game.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/desktop/DesktopHost.h"
#include "engine/core/Engine.h"

int main(int argc, char** argv) {
    desktop::HostOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) options.maxFrames = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--height") == 0 && i + 1 < argc) options.windowHeight = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--no-vsync") == 0) options.vsync = false;
        else if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: game_desktop [--frames N] [--height PX] [--no-vsync]\n");
            return 0;
        }
    }
    engine::Engine game;
    desktop::DesktopHost host(options);
    if (!host.Open()) return 2;
    int rc = host.Run(game, {});
    std::printf("desktop: %d frames\n", host.FramesRun());
    return rc;
}
