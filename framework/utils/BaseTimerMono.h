#pragma once
// Base of countdown components: one pending callback at a time, timed in real seconds so the
// game's time scale neither slows nor stops it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

class BaseTimerMono : public engine::Component {
public:
    // Stops every task of this component, then calls `callback` once after `seconds`.
    void StartTimer(int seconds, std::function<void()> callback);
    // Stops every task of this component; a pending callback is dropped.
    void StopTimer();

private:
    static engine::Task Countdown(int seconds, std::function<void()> callback);
};
