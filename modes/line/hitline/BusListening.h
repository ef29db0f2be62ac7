#pragma once
// Takes a listener off the bus only when the key has one: removing from a key without
// listeners is an error on the bus, and a component may be disabled before it ever listened.
#include "framework/events/Messenger.h"

namespace hitline {

template <MessageDefines K, class... Ts, class O, class M>
void StopListening(O* object, M method) {
    if (Messenger<Ts...>::CheckListener(K)) Messenger<Ts...>::template RemoveListener<K>(object, method);
}

}  // namespace hitline
