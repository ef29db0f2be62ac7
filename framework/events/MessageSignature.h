#pragma once
// Compile-time signatures of bus keys, beside the bus's own run-time checks. A key's signature
// is declared once, next to its payload types, by the layer that owns them:
//
//   GAME_MESSAGE_SIGNATURE(OnWindowShow, void(UIWindowType));
//
// The typed forms of Messenger take the key as a template argument and accept only calls of
// the declared signature:
//
//   Messenger<UIWindowType>::Broadcast<MessageDefines::OnWindowShow>(type);   // compiles
//   Messenger<int>::Broadcast<MessageDefines::OnWindowShow>(3);               // does not
//
// A key without a declaration has no typed form; the forms that take the key as a value work
// for every key, as before.
#include <type_traits>

#include "framework/events/MessageDefines.h"

template <MessageDefines K>
struct MessageSignature;  // one specialisation per declared key; `type` is the listener's signature

#define GAME_MESSAGE_SIGNATURE(key, ...)           \
    template <>                                    \
    struct MessageSignature<MessageDefines::key> { \
        using type = __VA_ARGS__;                  \
    }

// The key is declared and carries exactly Sig (the bus compares signatures without conversion).
template <MessageDefines K, class Sig>
concept MessageCarries = std::is_same_v<typename MessageSignature<K>::type, Sig>;
