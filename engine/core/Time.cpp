/*
 * Answers time queries from the current engine: frame values come from its TimeState, real and
 * wall-clock values from its clock at the moment of the call. With no current engine, a default
 * TimeState and a system clock take their place, so the getters still return values.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

static const TimeState& State() {
    static const TimeState none;
    Engine* e = Engine::Current();
    return e ? e->time() : none;
}

static const Clock& CurrentClock() {
    static SystemClock fallback;
    Engine* e = Engine::Current();
    return e ? e->clock() : fallback;
}

double Time::time() {
    return State().time;
}
double Time::unscaledTime() {
    return State().unscaledTime;
}
double Time::deltaTime() {
    return State().deltaTime;
}
double Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(double scale) {
    // A negative scale is stored as 0, and with no current engine the call does nothing.
    if (Engine* e = Engine::Current()) e->time().timeScale = scale < 0 ? 0 : scale;
}
double Time::realtimeSinceStartup() {
    return CurrentClock().RealSeconds();
}
uint64_t Time::frameCount() {
    return State().frameCount;
}
int64_t Time::UtcNowMillis() {
    return CurrentClock().UtcMillis();
}
int64_t Time::LocalNowMillis() {
    const Clock& c = CurrentClock();
    // An offset of 3600 s adds 3,600,000 ms.
    return c.UtcMillis() + static_cast<int64_t>(c.LocalOffsetSeconds()) * 1000;
}
int32_t Time::LocalOffsetSeconds() {
    return CurrentClock().LocalOffsetSeconds();
}

}  // namespace engine
