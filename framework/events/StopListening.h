#pragma once
// Takes a typed bus listener off its key only when the key has listeners: removing from a key
// nobody holds (never listened, or someone cleared the bus) is an error on the bus itself, and a
// component may be disabled before it ever listened.
//
//   StopListening<MessageDefines::OnWindowShow, UIWindowType>(this, &RewardWindow::OnWindowShown);
#include "framework/events/Messenger.h"

template <MessageDefines K, class... Ts, class O, class M>
void StopListening(O* object, M method) {
    if (Messenger<Ts...>::CheckListener(K)) Messenger<Ts...>::template RemoveListener<K>(object, method);
}
