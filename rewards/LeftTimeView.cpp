/*
 * Counts down to the end time given to Init, refreshing the text about once a second and running
 * the callback when time is up.
 */
#include "rewards/LeftTimeView.h"

#include <utility>

#include "engine/core/Time.h"
#include "online/TimeHelper.h"
#include "rewards/CountdownText.h"

void LeftTimeView::Init(double end, std::function<void()> onEnd) {
    endTime = end;
    endTimeCall = std::move(onEnd);
    canRun = true;
}

void LeftTimeView::Update() {
    if (!canRun) return;
    _time += static_cast<float>(engine::Time::deltaTime());
    if (_time < 1) return;
    _time = 0;
    const double remaining = endTime - TimeHelper::GetLocalUTCSeconds();
    if (remaining <= 0) {
        canRun = false;
        // Forgotten before it runs: it may Init this view again.
        std::function<void()> call = std::move(static_cast<std::function<void()>&>(endTimeCall));
        // A moved-from function has no defined content, so it is emptied here; doing so after the
        // call would wipe a callback set by a nested Init.
        endTimeCall = nullptr;
        if (call) call();
    }
    if (auto* t = _timeText.Get()) t->SetText(rewards::LeftTimeText(remaining));
}

void LeftTimeView::OnDisable() {
    endTimeCall = nullptr;
}
