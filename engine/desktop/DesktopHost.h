#pragma once
// The game on a real window: SDL events in, engine frames, drawing out.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Painter.h"
#include "engine/ui/KeyCode.h"

namespace engine::desktop {

struct HostOptions {
    std::string title;  // the window's title bar
    int windowHeight = 900;
    int maxFrames = -1;   // stop after this many frames (tests); -1 runs until closed
    int closeAfter = -1;  // post a window-close event after this many frames (tests)
    bool vsync = true;
    double frameCap = 0.1;  // longest frame handed to the engine, so a stall does not fast-forward
};

class DesktopHost {
public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    bool Open();
    // Runs frames until the window closes, the game asks to quit or maxFrames pass.
    int Run(engine::Engine& engine, const std::function<void(engine::render::Painter&)>& draw);

    engine::render::Letterbox Box() const;
    int FramesRun() const { return m_frames; }

private:
    void HandleEvents(engine::Engine& engine, bool& running);
    engine::Vector2 ToReference(int windowX, int windowY) const;
    engine::Vector2 TouchToReference(float nx, float ny) const;
    static engine::KeyCode MapKey(int sdlKey);
    HostOptions m_options;
    void* m_window = nullptr;
    std::unique_ptr<engine::render::Painter> m_painter;
    int m_frames = 0;
};

}  // namespace engine::desktop
