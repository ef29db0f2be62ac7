/*
 * Turns a press on a piece and the touch that follows into move and release messages. OnPress
 * stores the id, and Update sends one message per frame until the drag ends; an id of -1 means no
 * drag.
 */
#include "modes/block/jigsaw/JigsawInput.h"

#include "engine/ui/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"

using K = MessageDefines;

void JigsawInput::OnEnable() {
    Messenger<int>::AddListener<K::OnPressJigsawBlcok>(this, &JigsawInput::OnPress);
}

void JigsawInput::OnDisable() {
    StopListening<K::OnPressJigsawBlcok, int>(this, &JigsawInput::OnPress);
    // A drag cut off by disabling must not resume when the component is enabled again.
    movingBlock = -1;
}

void JigsawInput::Update() {
    if (movingBlock < 0) return;
    if (engine::Input::touchCount() >= 1) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        engine::Vector2 local;
        if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled &&
            engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(_jigsawsPanel.Get(),
                                                                             touch.position, local)) {
            Messenger<int, engine::Vector2>::Broadcast<K::OnMovingJigsawBlock>(movingBlock,
                                                                               local + movingOffset);
            return;
        }
    }
    // An ended, cancelled or absent touch comes here, as does a point that cannot be mapped into
    // the panel. Clearing the id afterwards keeps the release from repeating.
    Messenger<>::Broadcast<K::OnReleaseJigsawBlock>();
    movingBlock = -1;
}
