/*
 * Opens an SDL window with a painter on it and runs the frame loop: events, engine tick, clear,
 * draw, present. Open must return true before Run is called, because the loop uses the painter
 * without a test; Box alone copes without one.
 */
#include "app/desktop/DesktopHost.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace desktop {

DesktopHost::DesktopHost(HostOptions options) : m_options(options) {}

DesktopHost::~DesktopHost() {
    // The painter was made for the window, so it goes first, then the window, and SDL itself last.
    m_painter.reset();
    if (m_window) SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
    SDL_Quit();
}

bool DesktopHost::Open() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Error(std::string("no display: ") + SDL_GetError());
        return false;
    }
    int h = std::max(320, m_options.windowHeight);
    // Multiplied before dividing, since 1080 / 1920 alone is 0 in integers: a height of 1280 gives
    // 1382400 / 1920 = 720.
    int w = h * 1080 / 1920;
    SDL_Window* win = SDL_CreateWindow("Tarvolen Puzzles", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win) {
        engine::Log::Error(std::string("the window could not be opened: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(win, 180, 320);
    // Kept before the painter is made, so the destructor closes the window even when the painter
    // fails.
    m_window = win;
    m_painter = engine::render::Painter::CreateForWindow(win, m_options.vsync);
    return m_painter != nullptr;
}

engine::render::Letterbox DesktopHost::Box() const {
    return engine::render::Letterbox::Fit(m_painter ? m_painter->Width() : 1, m_painter ? m_painter->Height() : 1);
}

void DesktopHost::HandleEvents(engine::Engine& engine, bool& running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: running = false; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetApplicationFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetApplicationFocus(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED: engine.SetApplicationPause(true); break;
                    case SDL_WINDOWEVENT_RESTORED:
                        // SDL also reports a restore after a maximised window shrinks back, so the
                        // pause is ended only if there is one.
                        if (engine.applicationPaused()) engine.SetApplicationPause(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: m_painter->RefreshSize(); break;
                    default: break;
                }
                break;
            default: break;
        }
    }
}

int DesktopHost::Run(engine::Engine& engine, const std::function<void(engine::render::Painter&)>& draw) {
    bool running = true;
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    const double target = 1.0 / 60.0;
    while (running && !engine.QuitRequested()) {
        HandleEvents(engine, running);
        if (!running) break;
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / static_cast<double>(freq);
        last = now;
        // A stall longer than frameCap moves the game on by frameCap only, not by the whole gap.
        engine.Tick(std::min(dt, m_options.frameCap));
        m_painter->Clear(engine::Color(0.05f, 0.05f, 0.08f, 1));
        if (draw) draw(*m_painter);
        m_painter->Present();
        ++m_frames;
        // A negative maxFrames means no limit.
        if (m_options.maxFrames >= 0 && m_frames >= m_options.maxFrames) break;
        // Keep to about 60 frames a second where vsync is not honoured.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
        // The time is counted from the start of the frame: 6 ms spent leaves 10.67, cut to a 10 ms
        // delay. The test keeps a negative rest out of the unsigned cast.
        if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000));
    }
    return 0;
}

}  // namespace desktop
