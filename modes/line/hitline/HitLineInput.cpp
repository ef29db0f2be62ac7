/*
 * Hands the first touch to the swipe recogniser and broadcasts each direction it returns, which
 * the board controller listens for. Enabling the component allows input again, whatever an earlier
 * cover message had set.
 */
#include "modes/line/hitline/HitLineInput.h"

#include "engine/ui/Input.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "modes/line/hitline/Messages.h"

using K = MessageDefines;
using Self = HitLineInput;

void HitLineInput::OnEnable() {
    isCanInput = true;
    Messenger<bool>::AddListener<K::OnChangePlayWindowCoverState>(this, &Self::OnChangePlayWindowCoverState);
}

void HitLineInput::OnDisable() {
    StopListening<K::OnChangePlayWindowCoverState, bool>(this, &Self::OnChangePlayWindowCoverState);
}

void HitLineInput::Update() {
    // Only touch 0 is read, and phases other than Began and Moved are ignored.
    if (!isCanInput || engine::Input::touchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    const hitline::Point at{touch.position.x, touch.position.y};
    if (touch.phase == engine::TouchPhase::Began) {
        swipe.Began(at);
    } else if (touch.phase == engine::TouchPhase::Moved) {
        if (auto dir = swipe.Moved(at)) Messenger<HitLineInputStatus>::Broadcast<K::OnHitLineInput>(*dir);
    }
}
