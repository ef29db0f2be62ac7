/*
 * Shows the board's score on four labels, listening only while the component is enabled. Each
 * record carries the whole score, so the next one makes good any that was missed.
 */
#include "modes/line/pairs/SquareLevelScoreController.h"

#include <string>

#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "modes/line/pairs/Messages.h"

using K = MessageDefines;

void SquareLevelScoreController::OnEnable() {
    Messenger<pairs::SquareLevelScoreData>::AddListener<K::OnScoreChange>(
        this, &SquareLevelScoreController::OnScoreChange);
}

void SquareLevelScoreController::OnDisable() {
    StopListening<K::OnScoreChange, pairs::SquareLevelScoreData>(this,
                                                                 &SquareLevelScoreController::OnScoreChange);
}

// A label that is not wired is skipped. The paint count is widened before multiplying so the
// product cannot overflow an int, and a total of 0 gives 0%. For example, 24 of 36 gives 2400 /
// 36, shown as 66%.
void SquareLevelScoreController::OnScoreChange(pairs::SquareLevelScoreData data) {
    auto set = [](engine::Text* label, const std::string& text) {
        if (label) label->SetText(text);
    };
    set(Flows.Get(), std::to_string(data.pairs) + "/" + std::to_string(data.totalStep));
    set(Moves.Get(), std::to_string(data.moves));
    set(Best.Get(), std::to_string(data.best));
    // Truncated: a grid only partly covered never shows a rounded-up share.
    const long long share =
        data.totalBlock > 0 ? static_cast<long long>(data.paint) * 100 / data.totalBlock : 0;
    set(Paint.Get(), std::to_string(share) + "%");
}
