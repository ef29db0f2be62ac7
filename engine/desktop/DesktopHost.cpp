/*
 * Opens an SDL window with a painter and drives the engine from it. Each pass of Run drains the
 * SDL queue into InputBackend and the engine's focus and pause state, ticks the engine with the
 * measured time, then clears, draws and presents. Pointer positions are scaled to drawable pixels
 * and then mapped through the letterbox into reference coordinates. Open has to return true before
 * Run is called, since the loop and the pointer mapping use the painter without checking it.
 */
#include "engine/desktop/DesktopHost.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace engine::desktop {

DesktopHost::DesktopHost(HostOptions options) : m_options(options) {}

// The painter was created for the window, so it goes first, then the window, then SDL itself.
DesktopHost::~DesktopHost() {
    m_painter.reset();
    if (m_window) SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
    SDL_Quit();
}

bool DesktopHost::Open() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Error(std::string("no display: ") + SDL_GetError());
        return false;
    }
    // The height is at least 320 and the width follows from the reference aspect ratio;
    // multiplying before dividing keeps the integer division from losing the ratio.
    int h = std::max(320, m_options.windowHeight);
    int w = h * Screen::kReferenceWidth / Screen::kReferenceHeight;
    SDL_Window* win =
        SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win) {
        engine::Log::Error(std::string("the window could not be opened: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(win, 180, 320);
    m_window = win;
    m_painter = engine::render::Painter::CreateForWindow(win, m_options.vsync);
    // SDL sends SDL_TEXTINPUT events only while text input is on; TypeText depends on them.
    SDL_StartTextInput();
    // If the painter could not be made, the window stays open until the destructor closes it.
    return m_painter != nullptr;
}

// Computed anew on each call, so it follows the painter's current size. Before a painter exists, 1
// by 1 stands in.
engine::render::Letterbox DesktopHost::Box() const {
    return engine::render::Letterbox::Fit(m_painter ? m_painter->Width() : 1,
                                          m_painter ? m_painter->Height() : 1);
}

// Letters, digits and F1 to F12 are mapped by their distance from the first of the run, so those
// KeyCode members must stay consecutive: SDLK_c is 2 past SDLK_a and gives A + 2. Other keys need
// a case of their own; None makes HandleEvents drop the key.
engine::KeyCode DesktopHost::MapKey(int sym) {
    using engine::KeyCode;
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            return KeyCode::None;
    }
}

engine::Vector2 DesktopHost::ToReference(int windowX, int windowY) const {
    // Mouse events come in window coordinates; the drawable may be larger (high DPI).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(static_cast<SDL_Window*>(m_window), &ww, &wh);
    // A 450-wide window with a 900-wide drawable gives a factor of 2, so x = 100 becomes 200. The
    // max avoids dividing by a zero size.
    float sx = static_cast<float>(m_painter->Width()) / static_cast<float>(std::max(1, ww));
    float sy = static_cast<float>(m_painter->Height()) / static_cast<float>(std::max(1, wh));
    return Box().ToReference({windowX * sx, windowY * sy});
}

// Normalised positions are multiplied by the drawable size directly, so they need no
// window-to-drawable factor.
engine::Vector2 DesktopHost::TouchToReference(float nx, float ny) const {
    return Box().ToReference(
        {nx * static_cast<float>(m_painter->Width()), ny * static_cast<float>(m_painter->Height())});
}

void DesktopHost::HandleEvents(engine::Engine& engine, bool& running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Only the flag changes; the rest of the queue is still drained before Run sees
                // it.
                running = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also reports touches as mouse events marked SDL_TOUCH_MOUSEID. Without this
                // test one tap would arrive twice, as pointer 0 and as a finger.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    engine::InputBackend::PointerDown(0, ToReference(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    engine::InputBackend::PointerUp(0, ToReference(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // Motion with the left button held moves pointer 0, which that button pressed;
                // otherwise it is plain hovering.
                if (e.motion.state & SDL_BUTTON_LMASK)
                    engine::InputBackend::PointerMove(0, ToReference(e.motion.x, e.motion.y));
                else
                    engine::InputBackend::MouseMove(ToReference(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEWHEEL:
                engine::InputBackend::Scroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Touch ids after the mouse's 0; positions come normalised to the window.
                int id = 1 + static_cast<int>(e.tfinger.fingerId % 9);
                engine::Vector2 p = TouchToReference(e.tfinger.x, e.tfinger.y);
                if (e.type == SDL_FINGERDOWN)
                    engine::InputBackend::PointerDown(id, p);
                else if (e.type == SDL_FINGERMOTION)
                    engine::InputBackend::PointerMove(id, p);
                else
                    engine::InputBackend::PointerUp(id, p);
                break;
            }
            case SDL_KEYDOWN:
                // Key repeats are skipped, so holding a key gives one KeyDown. Repeated characters
                // still arrive through SDL_TEXTINPUT.
                if (!e.key.repeat)
                    if (auto k = MapKey(e.key.keysym.sym); k != engine::KeyCode::None)
                        engine::InputBackend::KeyDown(k);
                break;
            case SDL_KEYUP:
                if (auto k = MapKey(e.key.keysym.sym); k != engine::KeyCode::None)
                    engine::InputBackend::KeyUp(k);
                break;
            case SDL_TEXTINPUT:
                engine::InputBackend::TypeText(e.text.text);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        engine.SetApplicationFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Releases made while another window has the focus may not arrive here, so
                        // held input is cleared before the engine hears of the loss.
                        engine::InputBackend::Reset();
                        engine.SetApplicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        engine.SetApplicationPause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        // SDL also sends RESTORED when a maximised window returns to normal size,
                        // where there is no pause to lift.
                        if (engine.applicationPaused()) engine.SetApplicationPause(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        m_painter->RefreshSize();
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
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
        // Leaves before Tick, so no further frame runs once the window was closed.
        if (!running) break;
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / static_cast<double>(freq);
        last = now;
        // With a cap of 0.1, a stall of 2 s advances the engine by 0.1 s. The remainder is
        // dropped, not caught up later, because last has already moved on.
        engine.Tick(std::min(dt, m_options.frameCap));
        m_painter->Clear(engine::Color(0.05f, 0.05f, 0.08f, 1));
        if (draw) draw(*m_painter);
        m_painter->Present();
        ++m_frames;
        // Equality posts the event just once, and -1 never matches a count that starts at 1. The
        // event goes through the queue, so the next pass closes the same way as for a user.
        if (m_frames == m_options.closeAfter) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        if (m_options.maxFrames >= 0 && m_frames >= m_options.maxFrames) break;
        // Keep to about 60 frames a second where vsync is not honoured.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
        // With 10 ms spent of 16.67, the wait is 6 ms, as the cast drops the fraction. Where
        // Present already blocked for the whole interval, there is no delay.
        if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000));
    }
    return 0;
}

}  // namespace engine::desktop
