/*
 * Dresses one button of the level grid: one of five looks, the number in one of two texts, and a
 * click listener only if the level can be played. InitButton may run again on the same object,
 * because it clears the old listeners and sets the looks afresh. A tap broadcasts the level stored
 * there.
 */
#include "levels/select/LevelIndexButton.h"

#include "engine/core/Log.h"
#include "framework/events/Messenger.h"
#include "framework/ui/WindowSounds.h"

namespace {

void SetShown(const engine::Ref<engine::Text>& text, bool shown) {
    if (auto* t = text.Get()) t->gameObject()->SetActive(shown);
}

}  // namespace

void LevelIndexButton::Awake() {
    // nextHalo is not checked, as a template may do without it.
    if (!indexButton || !indexText_99 || !indexText_999 || !toFinish_Image || !finished_Image ||
        !locked_Image || !award_Image || !lastLevel_Image)
        engine::Log::Error(
            "LevelIndexButton: the template lacks its button, number texts or one of its five looks");
}

void LevelIndexButton::InitButton(int level_, LeveIndexState indexState, std::string leveText_,
                                  bool forceAddListener) {
    level = level_;
    leveText = std::move(leveText_);
    engine::Button* button = indexButton.Get();
    // Without this, a second setup would make one tap start the level twice, or leave a locked
    // button tappable.
    if (button) button->onClick().RemoveAllListeners();
    SetButtonLevelText(level);
    bool shownNumber = false;
    bool playable = false;
    switch (indexState) {
        case LeveIndexState::ToFinished:
            ShowOnly(toFinish_Image);
            shownNumber = playable = true;
            break;
        case LeveIndexState::Finished:
            ShowOnly(finished_Image);
            shownNumber = playable = true;
            break;
        case LeveIndexState::Locked:
            ShowOnly(locked_Image);
            break;
        case LeveIndexState::Award:
            ShowOnly(award_Image);
            playable = forceAddListener;
            break;
        case LeveIndexState::LastLevel:
            ShowOnly(lastLevel_Image);
            playable = forceAddListener;
            break;
        default:
            // An unknown state ends here with the listeners already gone, so the button does
            // nothing.
            return;
    }
    // Finished levels are playable too, so they are excluded to leave the halo to the next level.
    if (auto* halo = nextHalo.Get()) halo->SetActive(playable && indexState != LeveIndexState::Finished);
    if (shownNumber)
        ShowButtonLevelText();
    else
        HideButtonLevelText();
    if (playable && button) button->onClick().AddListener(this, &LevelIndexButton::OnClickIndexButton);
}

void LevelIndexButton::SetButtonLevelText(int level_) {
    // 99 still goes into indexText_99, 100 into indexText_999; the other text is hidden so two
    // numbers never overlap.
    const bool wide = level_ >= 100;
    const engine::Ref<engine::Text>& shown = wide ? indexText_999 : indexText_99;
    if (auto* t = shown.Get()) {
        t->SetText(std::to_string(level_));
        t->gameObject()->SetActive(true);
    }
    SetShown(wide ? indexText_99 : indexText_999, false);
}

void LevelIndexButton::ShowButtonLevelText() {
    SetShown(level >= 100 ? indexText_999 : indexText_99, true);
}

void LevelIndexButton::HideButtonLevelText() {
    SetShown(indexText_99, false);
    SetShown(indexText_999, false);
}

void LevelIndexButton::OnClickIndexButton() {
    PlayWindowClickSound();
    Messenger<int>::Broadcast<MessageDefines::StartPlayLevel>(level);
}

// Compares addresses, so the argument must be one of the five members itself; a copy would match
// none and hide them all.
void LevelIndexButton::ShowOnly(const engine::Ref<engine::GameObject>& look) {
    for (const auto* each : {&toFinish_Image, &finished_Image, &locked_Image, &award_Image, &lastLevel_Image})
        if (auto* go = each->Get()) go->SetActive(each == &look);
}
