#pragma once
// Removes a typed bus listener; a key nobody holds any more (someone cleared the bus) is no
// error here, as it is for the bus itself.
//
//   rewards::StopListening<MessageDefines::OnWindowShow, UIWindowType>(this, &RewardWindow::OnWindowShown);
#include "framework/events/Messenger.h"

namespace rewards {

template <MessageDefines K, class... Ts, class O, class M>
void StopListening(O* object, M method) {
    if (Messenger<Ts...>::CheckListener(K)) Messenger<Ts...>::template RemoveListener<K>(object, method);
}

}  // namespace rewards
