#pragma once
// The back key (OnClickSystemEscape, 27) for windows: heard while the window is uncovered, so
// the listener is added in OnRecover and removed in OnCover, which the manager calls in turn.
#include "framework/events/Messenger.h"

namespace windowkeys {

template <class W>
void ListenBackKey(W* window, void (W::*handler)()) {
    Messenger<>::AddListener<MessageDefines::OnClickSystemEscape>(window, handler);
}

// Removing from a key nobody holds any more (someone cleared it) is no error here.
template <class W>
void StopListeningBackKey(W* window, void (W::*handler)()) {
    if (Messenger<>::CheckListener(MessageDefines::OnClickSystemEscape))
        Messenger<>::RemoveListener<MessageDefines::OnClickSystemEscape>(window, handler);
}

}  // namespace windowkeys
