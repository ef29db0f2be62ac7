#pragma once
// The mediation's clocks: engine game time (seconds since start-up) for the readiness throttle
// and the queue reset window, device UTC for the cap period. The rules ask this interface, so
// tests set both by hand.
#include <cstdint>

namespace tarvolen::Mediation {

class AdClock {
public:
    virtual ~AdClock() = default;
    virtual double GameSeconds() const = 0;
    virtual int64_t UtcMillis() const = 0;
};

// A clock set by hand.
class ManualAdClock final : public AdClock {
public:
    double gameSeconds = 0;
    int64_t utcMillis = 1767225600000;  // 2026-01-01 00:00 UTC

    double GameSeconds() const override { return gameSeconds; }
    int64_t UtcMillis() const override { return utcMillis; }
};

class TimeUtils {
public:
    // Whole UTC seconds since 1970, the fraction cut off.
    static int64_t GetCurrentUTSeconds(const AdClock& clock) {
        const int64_t ms = clock.UtcMillis();
        return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    }
};

}  // namespace tarvolen::Mediation
