/*
 * Polls the first touch, passes its moves and its end on as input states, then updates the marker.
 */
#include "modes/line/onestroke/OneLineBlockInput.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "framework/events/Messenger.h"
#include "modes/line/blocks/Messages.h"

void OneLineBlockInput::OnInputEnter() {
    // The id is -1 because a move names no point; the board looks up the finger's position itself.
    Messenger<InputState, int>::Broadcast<MessageDefines::OnPostSquareInput>(InputState::OnInputEnter, -1);
}

void OneLineBlockInput::SetColor(engine::Color color) {
    if (auto* marker = inputImage.Get()) marker->SetColor(color);
}

void OneLineBlockInput::Update() {
    if (engine::Input::touchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    // A cancelled touch ends its stroke like a lifted finger.
    const bool over = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
    if (over && isTouched) {
        // isTouched falls before ShowMarker runs, so the marker learns of the end in the same
        // frame.
        OnInputUp();
        isTouched = false;
    } else if (touch.phase == engine::TouchPhase::Moved && isTouched) {
        OnInputEnter();
    }
    ShowMarker(touch, isTouched);
}
