/*
 * Merges the cells' pointer events and the device's touch phases into one stream of board input,
 * gated by isTouched. A down sets the flag, enters and exits pass only while it is set, and Update
 * clears it when touch 0 is over. The end of a stroke is polled from the device rather than taken
 * from a cell, so a finger lifted outside the cells still ends it.
 */
#include "modes/line/blocks/SquareBlockInput.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "modes/line/blocks/Messages.h"

using K = MessageDefines;

void SquareBlockInput::OnEnable() {
    // Empties these keys for every listener, not just this one, so enabling again cannot make one
    // press arrive twice.
    for (K key : {K::OnBlockButtonDown, K::OnBlockPointEnter, K::OnBlockPointExit})
        Messenger<int>::RemoveAllListener(key);
    Messenger<int>::AddListener<K::OnBlockButtonDown>(this, &SquareBlockInput::OnBlockButtonDown);
    Messenger<int>::AddListener<K::OnBlockPointEnter>(this, &SquareBlockInput::OnBlockButtonEnter);
    Messenger<int>::AddListener<K::OnBlockPointExit>(this, &SquareBlockInput::OnBlockButtonExit);
    Messenger<int>::AddListener<K::ChangeInputImageColor>(this, &SquareBlockInput::ChangeInputImageColor);
}

void SquareBlockInput::OnDisable() {
    for (K key : {K::OnBlockButtonDown, K::OnBlockPointEnter, K::OnBlockPointExit})
        Messenger<int>::RemoveAllListener(key);
    // A bus emptied before the page went (a closing game) no longer holds the key.
    if (Messenger<int>::CheckListener(K::ChangeInputImageColor))
        Messenger<int>::RemoveListener<K::ChangeInputImageColor>(this,
                                                                 &SquareBlockInput::ChangeInputImageColor);
}

void SquareBlockInput::OnBlockButtonDown(int id) {
    isTouched = true;
    // The flag is set first, so a listener that looks at isTouched during this broadcast already
    // sees the stroke as begun.
    Messenger<InputState, int>::Broadcast<K::OnPostSquareInput>(InputState::OnBlockButtonDown, id);
}

void SquareBlockInput::OnBlockButtonEnter(int id) {
    // A pointer that crosses a cell without a preceding down reports nothing.
    if (isTouched)
        Messenger<InputState, int>::Broadcast<K::OnPostSquareInput>(InputState::OnBlockButtonEnter, id);
}

void SquareBlockInput::OnBlockButtonExit(int id) {
    if (isTouched)
        Messenger<InputState, int>::Broadcast<K::OnPostSquareInput>(InputState::OnBlockButtonExit, id);
}

void SquareBlockInput::OnInputUp() {
    Messenger<InputState, int>::Broadcast<K::OnPostSquareInput>(InputState::OnInputUP, -1);
}

engine::Color SquareBlockInput::GetColor(int index) const {
    // With three colours, index 2 gives the last one, while 3 and -1 give the default.
    return index >= 0 && index < static_cast<int>(imageColors.size()) ? imageColors[index]
                                                                      : defauleImageColor;
}

void SquareBlockInput::ChangeInputImageColor(int colorIndex) {
    if (auto* marker = inputImage.Get()) marker->SetColor(GetColor(colorIndex));
}

void SquareBlockInput::SetInputImageScale(float scale) {
    if (auto* marker = inputImage.Get())
        if (auto* rt = marker->gameObject()->GetComponent<engine::RectTransform>())
            rt->SetLocalScale({scale, scale, 1});
}

void SquareBlockInput::Update() {
    // Without a touch there is no phase to read; the flag and the marker stay as the last frame
    // left them.
    if (engine::Input::touchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    const bool over = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
    if (over && isTouched) {
        OnInputUp();
        // Cleared after the report, so later frames that still see an ended phase do not send
        // OnInputUP again.
        isTouched = false;
    }
    ShowMarker(touch, isTouched && !over);
}

void SquareBlockInput::ShowMarker(const engine::Touch& touch, bool shown) {
    engine::Image* marker = inputImage.Get();
    if (!marker) return;
    // A hidden marker needs no position, so the mapping below runs only while a stroke lasts.
    marker->gameObject()->SetActive(shown);
    if (!shown) return;
    engine::Vector2 local;
    if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(inputImageParent.Get(),
                                                                         touch.position, local))
        if (auto* rt = marker->gameObject()->GetComponent<engine::RectTransform>())
            rt->SetLocalPosition({local.x, local.y, 0});
}
