/*
 * Elapsed time comes from the steady clock, so changing the device's date can't move it, while UTC
 * time and the local offset follow the device's settings.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

static int64_t SteadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

SystemClock::SystemClock() : m_startNanos(SteadyNanos()) {}

double SystemClock::RealSeconds() const {
    return static_cast<double>(SteadyNanos() - m_startNanos) / 1e9;
}

int64_t SystemClock::UtcMillis() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int32_t SystemClock::LocalOffsetSeconds() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct rather than a shared static one; two hours ahead of UTC gives
    // 7200.
    localtime_r(&now, &local);
    return static_cast<int32_t>(local.tm_gmtoff);
}

}  // namespace engine
