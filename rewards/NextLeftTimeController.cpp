/*
 * Shows the time left of the day after a head text. Update refreshes it about once a second, while
 * UpdateHeadText does so at once and then calls the head callback, which therefore sees the new
 * text.
 */
#include "rewards/NextLeftTimeController.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/l10n/LanguagesController.h"
#include "online/TimeHelper.h"
#include "rewards/CountdownText.h"

void NextLeftTimeController::UpdateHeadText(const std::string& texthead) {
    _textHead = texthead;
    if (auto* t = _timeText.Get()) t->SetText(GetTimeText());
    if (_updateHeadCallBack) _updateHeadCallBack(this);
}

std::string NextLeftTimeController::GetTimeText() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(TimeHelper::GetTodayLeftTime());
    return rewards::DayLeftText(_textHead, left.count());
}

void NextLeftTimeController::Update() {
    if (_time < 1) {
        _time += static_cast<float>(engine::Time::deltaTime());
        return;
    }
    _time = 0;
    // With no time left the last text stays; the check repeats a second later and resumes once a
    // new day has time left.
    if (TimeHelper::GetTodayLeftTime().count() <= 0) return;
    if (auto* t = _timeText.Get()) t->SetText(GetTimeText());
}

void TimeButton::ChangeButtonState(bool isOpen) {
    if (gameObject()->activeSelf() != isOpen) gameObject()->SetActive(isOpen);
    // The head is translated again on closing too, not only on opening.
    if (auto* c = controller.Get())
        c->UpdateHeadText(LanguagesController::Instance()->GetTermTranslation(NEXT_TIME_TERM));
}
