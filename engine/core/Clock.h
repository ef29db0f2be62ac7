#pragma once
// The one source of time. Nothing reads the wall clock directly: the engine
// asks its clock, and tests hand it a ManualClock.
#include <cstdint>
#include <memory>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the clock started; never goes back.
    virtual double RealSeconds() const = 0;
    // Device UTC time, milliseconds since 1970.
    virtual int64_t UtcMillis() const = 0;
    // Offset of the device's local time from UTC, in seconds.
    virtual int32_t LocalOffsetSeconds() const = 0;
    // Called by Engine::Tick with the frame's unscaled delta.
    virtual void OnFrame(double /*seconds*/) {}
};

class SystemClock final : public Clock {
public:
    SystemClock();
    double RealSeconds() const override;
    int64_t UtcMillis() const override;
    int32_t LocalOffsetSeconds() const override;

private:
    int64_t m_startNanos;
};

// A clock set by hand. By default every Tick moves real and UTC time on by the
// frame's delta, so frames and clocks agree.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t utcMillis = 1767225600000 /* 2026-01-01 00:00 UTC */,
                         int32_t localOffset = 0)
        : m_utcMillis(utcMillis), m_localOffset(localOffset) {}
    double RealSeconds() const override { return m_real; }
    int64_t UtcMillis() const override { return m_utcMillis + static_cast<int64_t>(m_utcCarry); }
    int32_t LocalOffsetSeconds() const override { return m_localOffset; }
    void OnFrame(double seconds) override {
        if (m_autoAdvance) Advance(seconds);
    }

    void SetUtcMillis(int64_t ms) {
        m_utcMillis = ms;
        m_utcCarry = 0;
    }
    void SetLocalOffsetSeconds(int32_t s) { m_localOffset = s; }
    // Moves real and UTC time on together.
    void Advance(double seconds) {
        m_real += seconds;
        m_utcCarry += seconds * 1000.0;
        auto whole = static_cast<int64_t>(m_utcCarry);
        m_utcMillis += whole;
        m_utcCarry -= static_cast<double>(whole);
    }
    void SetAutoAdvance(bool on) { m_autoAdvance = on; }

private:
    int64_t m_utcMillis;
    int32_t m_localOffset;
    double m_real = 0;
    double m_utcCarry = 0;
    bool m_autoAdvance = true;
};

}  // namespace engine
