/*
 * Carries out parsed steps by feeding input to InputBackend and ticking the engine, so that it
 * sees each change. Ticks go through Frames, which also counts them. Advance moves the clock
 * without a frame, and WaitForNet ties frames to real time. A failed step turns Play's result
 * false, but the steps after it still run.
 */
#include "app/headless/ScriptPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/Clock.h"

#include "engine/core/Log.h"
#include "engine/ui/Input.h"

namespace headless {

using engine::InputBackend;

// Zero or a negative count runs nothing. The total is kept across calls, so it includes frames a
// caller runs outside Play.
void ScriptPlayer::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        m_engine.Tick(m_frame);
        ++m_frames;
    }
}

// Names match in lower case only, and None stands for an unknown one. The letter sum relies on
// KeyCode having A to Z in a row: "c" is A + 2.
static engine::KeyCode KeyByName(const std::string& name) {
    if (name == "escape" || name == "back") return engine::KeyCode::Escape;
    if (name == "return" || name == "enter") return engine::KeyCode::Return;
    if (name == "space") return engine::KeyCode::Space;
    if (name == "backspace") return engine::KeyCode::Backspace;
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::A) + (name[0] - 'a'));
    return engine::KeyCode::None;
}

bool ScriptPlayer::Play(const std::vector<ScriptStep>& steps) {
    bool ok = true;
    for (const ScriptStep& s : steps) {
        switch (s.kind) {
            case ScriptStep::Kind::Wait:
                // The small subtraction stops rounding error from adding a frame: 0.4 s at 60
                // frames a second divides to slightly more than 24 and must give 24. A real
                // remainder still rounds up, so 0.51 s (30.6) runs 31.
                Frames(static_cast<int>(std::ceil(s.seconds / m_frame - 1e-9)));
                break;
            case ScriptStep::Kind::Frames:
                Frames(s.frames);
                break;
            case ScriptStep::Kind::Tap:
                // Frames must run between press and release, or both would arrive before the same
                // tick.
                InputBackend::PointerDown(0, {s.x, s.y});
                Frames(2);
                InputBackend::PointerUp(0, {s.x, s.y});
                Frames(2);
                break;
            case ScriptStep::Kind::Drag: {
                // At least two moves, even for 0 s: one to the midpoint (t = 0.5) and one to the
                // end (t = 1). With the press and release frames that makes five.
                int steps = std::max(2, static_cast<int>(std::ceil(s.seconds / m_frame)));
                InputBackend::PointerDown(0, {s.x, s.y});
                Frames(1);
                for (int i = 1; i <= steps; ++i) {
                    float t = static_cast<float>(i) / static_cast<float>(steps);
                    InputBackend::PointerMove(0, {s.x + (s.x2 - s.x) * t, s.y + (s.y2 - s.y) * t});
                    Frames(1);
                }
                InputBackend::PointerUp(0, {s.x2, s.y2});
                Frames(2);
                break;
            }
            case ScriptStep::Kind::Key: {
                engine::KeyCode k = KeyByName(s.text);
                // An unknown key is only warned about: no frame runs and the result stays as it
                // was.
                if (k == engine::KeyCode::None) {
                    engine::Log::Warning("script: unknown key '" + EscapeControlBytes(s.text) + "'");
                    break;
                }
                InputBackend::KeyDown(k);
                Frames(1);
                InputBackend::KeyUp(k);
                Frames(1);
                break;
            }
            case ScriptStep::Kind::Shot:
                // A missing callback counts as a failed shot; testing it first avoids calling an
                // empty std::function, which throws.
                if (!m_shot || !m_shot(s.text)) ok = false;
                break;
            case ScriptStep::Kind::Advance:
                if (!Advance(s.seconds)) ok = false;
                break;
            case ScriptStep::Kind::Net:
                if (!WaitForNet(s.seconds)) ok = false;
                break;
            case ScriptStep::Kind::Pref:  // set-up, applied before start-up
                break;
        }
    }
    return ok;
}

bool ScriptPlayer::Advance(double seconds) {
    // Only a ManualClock can be moved by hand; the cast gives null for any other kind.
    auto* clock = dynamic_cast<engine::ManualClock*>(&m_engine.clock());
    if (!clock) {
        engine::Log::Error("script: advance needs the hand-set clock; this engine runs on another");
        return false;
    }
    clock->Advance(seconds);
    return true;
}

bool ScriptPlayer::WaitForNet(double seconds) {
    // Replies come from a real server on real time, so these frames are paced as the start-up's
    // are; at least one runs, so a request a step before has set off is on its way.
    const auto start = std::chrono::steady_clock::now();
    const auto giveUp = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(seconds));
    const auto pace = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(m_frame));
    do {
        // Taken before the frame, so the sleep fills only what is left of the frame's time, and a
        // slow frame is not delayed further.
        const auto next = std::chrono::steady_clock::now() + pace;
        Frames(1);
        // With no callback set, nothing counts as busy and one frame is enough. The test comes
        // before the deadline, so requests that finish in the last frame still succeed.
        if (!m_netBusy || !m_netBusy()) return true;
        std::this_thread::sleep_until(next);
    } while (std::chrono::steady_clock::now() < giveUp);
    engine::Log::Error("script: the game server's requests were still on their way after " +
                       std::to_string(static_cast<int>(std::ceil(seconds))) + " s");
    return false;
}

}  // namespace headless
