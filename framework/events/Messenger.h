#pragma once
// The event bus: listeners keyed by MessageDefines, zero to three typed arguments, strict.
//
//   Messenger<int>::AddListener(MessageDefines::OnFinishLevel, this, &HomeWindow::OnFinishLevel);
//   Messenger<int>::Broadcast(MessageDefines::OnFinishLevel, 12);
//   if (Messenger<bool>::CheckListener(MessageDefines::ShowGiftButton)) ...
//
// A key holds listeners of exactly one signature; a default-mode broadcast of a key nobody
// listens to is an error, so senders of optional events ask CheckListener first. Broadcasts
// call the chain as it stood when they began. A listener bound to an engine object that has
// been destroyed is dropped from its chain and never called. Main thread only.
//
// A key with a declared signature (MessageSignature.h) also has typed forms, the key given as
// a template argument, which compile only for that signature:
//
//   Messenger<int>::AddListener<MessageDefines::OnFinishLevel>(this, &HomeWindow::OnFinishLevel);
//   Messenger<int>::Broadcast<MessageDefines::OnFinishLevel>(12);
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "framework/events/Delegate.h"
#include "framework/events/MessageDefines.h"
#include "framework/events/MessageSignatures.h"
#include "framework/utils/TypeName.h"

enum class MessengerMode { DONT_REQUIRE_LISTENER = 0, REQUIRE_LISTENER = 1 };

class MessengerInternal {
public:
    class ListenerException : public std::runtime_error {
    public:
        explicit ListenerException(const std::string& msg) : std::runtime_error(msg) {}
    };
    class BroadcastException : public std::runtime_error {
    public:
        explicit BroadcastException(const std::string& msg) : std::runtime_error(msg) {}
    };

    // A chain entry without its static type: the signature travels with it.
    struct Listener {
        std::type_index signature = typeid(void);
        std::string (*signatureName)() = nullptr;
        std::shared_ptr<framework::DelegateTarget> target;  // null for an empty listener
    };

    // Used by every operation that takes no mode.
    static inline MessengerMode DEFAULT_MODE = MessengerMode::REQUIRE_LISTENER;

    template <class Sig>
    static void AddListener(MessageDefines eventType, const framework::Delegate<Sig>& listener) {
        Listener l = Erase(listener);
        OnListenerAdding(eventType, l);
        if (l.target) Chain(eventType).push_back(std::move(l));
    }

    template <class Sig>
    static void RemoveListener(MessageDefines eventType, const framework::Delegate<Sig>& listener) {
        Listener l = Erase(listener);
        OnListenerRemoving(eventType, l);
        RemoveLast(eventType, l);
        OnListenerRemoved(eventType);
    }

    static void RemoveAllListener(MessageDefines eventType);

    // The key's listeners typed as Sig. Nothing when the key has no entry; raises the
    // different-signature error when the chain is empty or holds another signature.
    template <class Sig>
    static std::optional<std::vector<framework::Delegate<Sig>>> GetInvocationList(MessageDefines eventType) {
        const std::vector<Listener>* chain = FindChain(eventType);
        if (!chain) return std::nullopt;
        if (chain->empty() || chain->front().signature != std::type_index(typeid(Sig)))
            throw CreateBroadcastSignatureException(eventType);
        std::vector<framework::Delegate<Sig>> out;
        out.reserve(chain->size());
        using Impl = typename framework::Delegate<Sig>::Impl;
        for (const Listener& l : *chain)
            out.push_back(framework::Delegate<Sig>::FromImpl(std::static_pointer_cast<Impl>(l.target)));
        return out;
    }

    static void OnListenerAdding(MessageDefines eventType, const Listener& listenerBeingAdded);
    static void OnListenerRemoving(MessageDefines eventType, const Listener& listenerBeingRemoved);
    static void OnListenerRemoved(MessageDefines eventType);
    static void OnBroadcasting(MessageDefines eventType, MessengerMode mode);
    static bool CheckListener(MessageDefines eventType, MessengerMode mode);
    static BroadcastException CreateBroadcastSignatureException(MessageDefines eventType);

    // Procedure broadcast: every listener of the snapshot in order, each with the same values.
    template <class... Ts>
    static void Broadcast(MessageDefines eventType, MessengerMode mode, const Ts&... args) {
        OnBroadcasting(eventType, mode);
        auto list = GetInvocationList<void(Ts...)>(eventType);
        if (!list) return;
        for (auto& listener : *list)
            if (listener.Alive()) listener(args...);
    }

    // Function broadcast: each listener's result goes to returnCall before the next is called.
    template <class TReturn, class... Ts>
    static void BroadcastFunc(MessageDefines eventType, MessengerMode mode,
                              const std::function<void(TReturn)>& returnCall, const Ts&... args) {
        static_assert(!std::is_void_v<TReturn>, "function listeners return a value");
        OnBroadcasting(eventType, mode);
        auto list = GetInvocationList<TReturn(Ts...)>(eventType);
        if (!list) return;
        for (auto& listener : *list) {
            if (!listener.Alive()) continue;
            TReturn result = listener(args...);
            if (returnCall) returnCall(std::move(result));
        }
    }

private:
    template <class Sig>
    static Listener Erase(const framework::Delegate<Sig>& d) {
        return Listener{std::type_index(typeid(Sig)), &framework::SignatureName<Sig>, d.impl()};
    }
    // The key's chain after dead listeners were dropped; null when the key has no entry.
    static std::vector<Listener>* FindChain(MessageDefines eventType);
    // The key's chain, made empty when the key has no entry.
    static std::vector<Listener>& Chain(MessageDefines eventType);
    static void RemoveLast(MessageDefines eventType, const Listener& l);
};

template <class... Ts>
class Messenger {
    static_assert(sizeof...(Ts) <= 3, "the bus carries zero to three arguments");
    // The signature a method bound to an object listens with: its result over the class's arguments.
    template <class O, class M>
    using BoundSignature = std::invoke_result_t<M, O*, Ts...>(Ts...);

public:
    using Callback = framework::Delegate<void(Ts...)>;
    template <class TReturn>
    using Function = framework::Delegate<TReturn(Ts...)>;

    // ---- procedure and function listeners ----
    static void AddListener(MessageDefines eventType, Callback handler) {
        MessengerInternal::AddListener(eventType, handler);
    }
    template <class TReturn>
    static void AddListener(MessageDefines eventType, Function<TReturn> handler) {
        MessengerInternal::AddListener(eventType, handler);
    }
    // A method of an object; its result type picks the procedure or the function form.
    template <class O, class M>
    requires std::is_member_function_pointer_v<M>
    static void AddListener(MessageDefines eventType, O* object, M method) {
        MessengerInternal::AddListener(eventType, Bound(object, method));
    }

    static void RemoveListener(MessageDefines eventType, Callback handler) {
        MessengerInternal::RemoveListener(eventType, handler);
    }
    template <class TReturn>
    static void RemoveListener(MessageDefines eventType, Function<TReturn> handler) {
        MessengerInternal::RemoveListener(eventType, handler);
    }
    template <class O, class M>
    requires std::is_member_function_pointer_v<M>
    static void RemoveListener(MessageDefines eventType, O* object, M method) {
        MessengerInternal::RemoveListener(eventType, Bound(object, method));
    }

    static void RemoveAllListener(MessageDefines eventType) {
        MessengerInternal::RemoveAllListener(eventType);
    }

    // ---- broadcasting ----
    static void Broadcast(MessageDefines eventType, Ts... args) {
        MessengerInternal::Broadcast<Ts...>(eventType, MessengerInternal::DEFAULT_MODE, args...);
    }
    static void Broadcast(MessageDefines eventType, Ts... args, MessengerMode mode) {
        MessengerInternal::Broadcast<Ts...>(eventType, mode, args...);
    }
    // To function listeners: Broadcast<bool>(key, args..., [](bool r) {...}).
    template <class TReturn>
    static void Broadcast(MessageDefines eventType, Ts... args,
                          std::type_identity_t<std::function<void(TReturn)>> returnCall) {
        MessengerInternal::BroadcastFunc<TReturn, Ts...>(eventType, MessengerInternal::DEFAULT_MODE,
                                                         returnCall, args...);
    }
    template <class TReturn>
    static void Broadcast(MessageDefines eventType, Ts... args,
                          std::type_identity_t<std::function<void(TReturn)>> returnCall, MessengerMode mode) {
        MessengerInternal::BroadcastFunc<TReturn, Ts...>(eventType, mode, returnCall, args...);
    }

    // ---- typed keys: the same operations, checked against the key's declared signature ----
    template <MessageDefines K>
    requires MessageCarries<K, void(Ts...)>
    static void AddListener(Callback handler) { MessengerInternal::AddListener(K, handler); }
    template <MessageDefines K, class TReturn>
    requires(!std::is_void_v<TReturn>) && MessageCarries<K, TReturn(Ts...)> static void AddListener(
                                              Function<TReturn> handler) {
        MessengerInternal::AddListener(K, handler);
    }
    template <MessageDefines K, class O, class M>
    requires std::is_member_function_pointer_v<M> && MessageCarries<K, BoundSignature<O, M>>
    static void AddListener(O* object, M method) { MessengerInternal::AddListener(K, Bound(object, method)); }

    template <MessageDefines K>
    requires MessageCarries<K, void(Ts...)>
    static void RemoveListener(Callback handler) { MessengerInternal::RemoveListener(K, handler); }
    template <MessageDefines K, class TReturn>
    requires(!std::is_void_v<TReturn>) && MessageCarries<K, TReturn(Ts...)> static void RemoveListener(
                                              Function<TReturn> handler) {
        MessengerInternal::RemoveListener(K, handler);
    }
    template <MessageDefines K, class O, class M>
    requires std::is_member_function_pointer_v<M> && MessageCarries<K, BoundSignature<O, M>>
    static void RemoveListener(O* object, M method) {
        MessengerInternal::RemoveListener(K, Bound(object, method));
    }

    template <MessageDefines K>
    requires MessageCarries<K, void(Ts...)>
    static void Broadcast(Ts... args) {
        MessengerInternal::Broadcast<Ts...>(K, MessengerInternal::DEFAULT_MODE, args...);
    }
    template <MessageDefines K>
    requires MessageCarries<K, void(Ts...)>
    static void Broadcast(Ts... args, MessengerMode mode) {
        MessengerInternal::Broadcast<Ts...>(K, mode, args...);
    }
    template <MessageDefines K, class TReturn>
    requires MessageCarries<K, TReturn(Ts...)>
    static void Broadcast(Ts... args, std::type_identity_t<std::function<void(TReturn)>> returnCall) {
        MessengerInternal::BroadcastFunc<TReturn, Ts...>(K, MessengerInternal::DEFAULT_MODE, returnCall,
                                                         args...);
    }
    template <MessageDefines K, class TReturn>
    requires MessageCarries<K, TReturn(Ts...)>
    static void Broadcast(Ts... args, std::type_identity_t<std::function<void(TReturn)>> returnCall,
                          MessengerMode mode) {
        MessengerInternal::BroadcastFunc<TReturn, Ts...>(K, mode, returnCall, args...);
    }

    // ---- checks (the forms each class offers differ) ----
    static bool CheckListener(MessageDefines eventType) requires(sizeof...(Ts) <= 2) {
        return MessengerInternal::CheckListener(eventType, MessengerInternal::DEFAULT_MODE);
    }
    static bool CheckListener(MessageDefines eventType, MessengerMode mode) requires(sizeof...(Ts) == 1) {
        return MessengerInternal::CheckListener(eventType, mode);
    }

    // ---- add or remove by a flag ----
    static void AddOrRemoveLisenter(MessageDefines eventType, Callback handler, bool bAdd) {
        if (bAdd)
            AddListener(eventType, handler);
        else
            RemoveListener(eventType, handler);
    }
    template <class TReturn>
    static void AddOrListener(MessageDefines eventType, Function<TReturn> handler,
                              bool bAdd) requires(sizeof...(Ts) == 0) {
        if (bAdd)
            AddListener<TReturn>(eventType, handler);
        else
            RemoveListener<TReturn>(eventType, handler);
    }
    template <class TReturn>
    static void AddOrRemoveListener(MessageDefines eventType, Function<TReturn> handler,
                                    bool bAdd) requires(sizeof...(Ts) > 0) {
        if (bAdd)
            AddListener<TReturn>(eventType, handler);
        else
            RemoveListener<TReturn>(eventType, handler);
    }

private:
    template <class O, class M>
    static auto Bound(O* object, M method) {
        using R = std::invoke_result_t<M, O*, Ts...>;
        return Function<R>(object, method);
    }
};
