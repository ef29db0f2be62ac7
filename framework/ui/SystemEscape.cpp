/*
 * Polls the escape key every frame and broadcasts a press only when a listener is registered.
 */
#include "framework/ui/SystemEscape.h"

#include "engine/ui/Input.h"
#include "framework/events/Messenger.h"

void SystemEscape::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (Messenger<>::CheckListener(MessageDefines::OnClickSystemEscape))
        Messenger<>::Broadcast<MessageDefines::OnClickSystemEscape>();
}
