#pragma once
// Plays an input script against the running engine, frame by frame, and
// takes screenshots with the same drawing code as the desktop window.
#include <functional>
#include <string>
#include <vector>

#include "app/headless/InputScript.h"
#include "engine/core/Engine.h"

namespace headless {

class ScriptPlayer {
public:
    using Shot = std::function<bool(const std::string& path)>;
    // True while a request to the game server is on its way (the `net` step waits for false).
    using NetBusy = std::function<bool()>;
    ScriptPlayer(engine::Engine& engine, double frameSeconds, Shot shot)
        : m_engine(engine), m_frame(frameSeconds), m_shot(std::move(shot)) {}

    void SetNetBusy(NetBusy busy) { m_netBusy = std::move(busy); }

    // Runs every step; returns false if a screenshot could not be written, the clock could not
    // be moved or the server requests did not end in time.
    bool Play(const std::vector<ScriptStep>& steps);
    int framesRun() const { return m_frames; }
    void Frames(int n);

private:
    engine::Engine& m_engine;
    double m_frame;
    Shot m_shot;
    NetBusy m_netBusy;
    int m_frames = 0;

    bool Advance(double seconds);
    bool WaitForNet(double seconds);
};

}  // namespace headless
