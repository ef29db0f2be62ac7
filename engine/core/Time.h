#pragma once
// Frame time, as the engine reports it. Every value comes from the engine's
// clock and its Tick deltas.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;  // scaled game time since start
    double unscaledTime = 0;
    double deltaTime = 0;  // scaled delta of this frame
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    double maximumDeltaTime = 1.0 / 3.0;  // a stall does not fast-forward the game
    uint64_t frameCount = 0;
    double realtimeAtFrameStart = 0;  // the clock's real seconds when this frame began
};

class Time {
public:
    static double time();
    static double unscaledTime();
    static double deltaTime();
    static double unscaledDeltaTime();
    static double timeScale();
    static void SetTimeScale(double scale);
    static double realtimeSinceStartup();
    static uint64_t frameCount();
    // Device clocks, milliseconds since 1970.
    static int64_t UtcNowMillis();
    static int64_t LocalNowMillis();
    static int32_t LocalOffsetSeconds();
};

}  // namespace engine
