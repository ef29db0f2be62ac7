#pragma once
// The game's clock. Once the server has told the time, days and daily limits count by that
// time advanced by the device time elapsed since it was stored; before that by the device's
// UTC clock. It also runs the day-change check: shortly after each UTC day ends it asks the
// server whether a new day began for the player and, if so, broadcasts OnNextDay.
//
// The check is one chain: at most one request in flight, at most one 30 s retry pending, and
// OnNextDay at most once per day number, however replies, retries and restarts interleave.
#include <chrono>
#include <cstdint>

#include "backend/http/NetworkError.h"
#include "engine/core/Task.h"
#include "framework/json/JsonText.h"
#include "framework/singleton/MonoSingleton.h"

class TimeHelper : public tarvolen::MonoSingleton<TimeHelper> {
public:
    using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;
    using TimeSpan = std::chrono::milliseconds;

    // 1970-01-01 00:00:00 UTC.
    static constexpr DateTime EARLIEST{};

    // The corrected current UTC time.
    static DateTime GetDateTimeNow();
    // Seconds (with fraction) since 1970 by the corrected clock.
    static double GetUTCSeconds();
    // Whole days since 1970 by the corrected clock.
    static int GetDays();
    // Device UTC seconds since 1970, minus 10; never corrected.
    static double GetLocalUTCSeconds();
    // Time left until 23:59:59 of the current UTC day. Negative when the stored server time is
    // of an earlier day (a stale time after midnight): callers that wait or schedule with it
    // take GetTodayLeftTimeForDelay instead.
    static TimeSpan GetTodayLeftTime();
    // GetTodayLeftTime, never below zero: for waits and notification delays.
    static TimeSpan GetTodayLeftTimeForDelay();
    // The device's UTC time when the stored server time was received.
    static DateTime lunchTime();

    // (Re)starts the day timer; also drops a pending retry, since the new timer leads now.
    void StartCallNextDay();
    // Sends the day-change request (unless one is already on its way: its reply goes on).
    void OnNextDayQuest();
    // The request's reply ("data" of the batch reply).
    void OnGetServerTime(const tarvolen::ordered_json& json);
    void OnFailServerGame(const tarvolen::Network::NetworkError& error);
    // Waits fYield seconds of game time, then sends the request again.
    engine::Task YieldAskForNextDayRequest(float fYield = 30);

    static constexpr double kRetrySeconds = 30;
    // Past 23:59:59, so the server has surely turned the day.
    static constexpr double kPastDayEndSeconds = 10;

protected:
    void Start() override;

private:
    engine::Task CallNextDay();

    engine::Coroutine _coroutine;  // the day timer
    engine::Coroutine m_retry;     // the pending retry after a failure
    bool m_requestInFlight = false;
    int64_t m_lastNextDay = -1;  // the day number OnNextDay was last broadcast for
};
