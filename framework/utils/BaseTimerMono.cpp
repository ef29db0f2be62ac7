/*
 * Starting a countdown first cancels the one still waiting, so two callbacks are never pending
 * together; an empty callback just lets the wait run out.
 */
#include "framework/utils/BaseTimerMono.h"

void BaseTimerMono::StartTimer(int seconds, std::function<void()> callback) {
    StopAllCoroutines();
    StartCoroutine(Countdown(seconds, std::move(callback)));
}

void BaseTimerMono::StopTimer() {
    StopAllCoroutines();
}

engine::Task BaseTimerMono::Countdown(int seconds, std::function<void()> callback) {
    co_await engine::RealSeconds(seconds);
    if (callback) callback();
}
