#pragma once
// Listeners as the widgets keep them. A Delegate bound to an object and a
// member compares equal to any other bound to the same pair, so the same
// method can be removed again; one made from a plain callable compares equal
// only to its own copies. A delegate whose owner (an engine Object) has been
// destroyed reads as dead and is skipped.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

namespace detail {
uint64_t NextDelegateId();
void LogListenerException(const char* what);
}  // namespace detail

template <class... Args>
class Delegate {
public:
    Delegate() = default;

    // From any callable; equal only to its own copies.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                std::is_invocable_v<F&, Args...>>>
    Delegate(F f) : m_fn(std::move(f)), m_id(detail::NextDelegateId()) {}  // NOLINT: implicit like a function

    // A callable owned by `owner`: not called once the owner is destroyed.
    template <class F>
    Delegate(const Object* owner, F f) : Delegate(std::move(f)) {
        if (owner) {
            m_life = owner->Life();
            m_hasOwner = true;
        }
    }

    // Object and member; equal to every delegate of the same pair.
    template <class T>
    static Delegate Bind(T* object, void (T::*member)(Args...)) {
        Delegate d;
        d.m_fn = [object, member](Args... a) { (object->*member)(std::forward<Args>(a)...); };
        d.SetKey(object, member);
        return d;
    }
    // A member that takes no arguments, for events that carry some (the arguments are dropped).
    template <class T>
    static Delegate BindNoArgs(T* object, void (T::*member)()) requires(sizeof...(Args) > 0) {
        Delegate d;
        d.m_fn = [object, member](Args...) { (object->*member)(); };
        d.SetKey(object, member);
        return d;
    }

    explicit operator bool() const { return static_cast<bool>(m_fn); }
    // False once the owning object is gone.
    bool Alive() const {
        if (!m_hasOwner) return true;
        auto life = m_life.lock();
        return life && life->alive;
    }
    void operator()(Args... args) const {
        if (m_fn && Alive()) m_fn(std::forward<Args>(args)...);
    }

    bool operator==(const Delegate& o) const {
        if (m_object || o.m_object) return m_object == o.m_object && m_member == o.m_member;
        return m_id != 0 && m_id == o.m_id;
    }

private:
    template <class T, class M>
    void SetKey(T* object, M member) {
        static_assert(sizeof(M) <= sizeof(m_member), "member pointer too large");
        m_object = static_cast<const void*>(object);
        m_member.fill(0);
        std::memcpy(m_member.data(), &member, sizeof(M));
        if constexpr (std::is_base_of_v<Object, T>) {
            if (object) {
                m_life = static_cast<const Object*>(object)->Life();
                m_hasOwner = true;
            }
        }
    }

    std::function<void(Args...)> m_fn;
    uint64_t m_id = 0;
    const void* m_object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> m_member{};
    std::weak_ptr<ObjectLife> m_life;
    bool m_hasOwner = false;
};

class Component;

// An event of a widget (a click, a changed value). Listeners added at run time
// are not part of a copy of the widget; listeners set in a layout (persistent
// calls) are, and follow the copy. A dispatch calls a snapshot of the
// listeners taken when it starts; a listener that throws is logged and the
// next one still runs.
template <class... Args>
class UIEvent {
public:
    using Listener = Delegate<Args...>;

    // A call set in a layout: a method of a component, found by name.
    struct PersistentCall {
        Ref<Component> target;
        std::string typeName;
        std::string method;
        std::function<void(Component&)> invoke;
    };

    UIEvent() = default;
    UIEvent(const UIEvent& o) : m_persistent(o.m_persistent) {}
    UIEvent& operator=(const UIEvent& o) {
        m_persistent = o.m_persistent;
        m_listeners.clear();
        return *this;
    }

    void AddListener(Listener l) {
        if (l) m_listeners.push_back(std::move(l));
    }
    template <class T>
    void AddListener(T* object, void (T::*member)(Args...)) {
        AddListener(Listener::Bind(object, member));
    }
    // Removes every listener equal to `l`.
    void RemoveListener(const Listener& l) {
        std::erase_if(m_listeners, [&](const Listener& x) { return x == l; });
    }
    template <class T>
    void RemoveListener(T* object, void (T::*member)(Args...)) {
        RemoveListener(Listener::Bind(object, member));
    }
    // Run-time listeners only; calls set in the layout stay.
    void RemoveAllListeners() { m_listeners.clear(); }
    bool HasListener(const Listener& l) const {
        for (auto& x : m_listeners)
            if (x == l) return true;
        return false;
    }
    int listenerCount() const { return static_cast<int>(m_listeners.size()); }

    void AddPersistentCall(PersistentCall call) { m_persistent.push_back(std::move(call)); }
    // After a copy: the layout's calls move to the copy's components (an event listed in Fields).
    void RemapReferences(const ObjectMap& map) {
        for (auto& call : m_persistent) RemapRef(call.target, map);
    }
    std::vector<PersistentCall>& persistentCalls() { return m_persistent; }
    const std::vector<PersistentCall>& persistentCalls() const { return m_persistent; }
    int persistentCallCount() const { return static_cast<int>(m_persistent.size()); }

    void Invoke(Args... args) const {
        auto persistent = m_persistent;
        for (auto& p : persistent) {
            Component* c = p.target.Get();
            if (!c || !p.invoke) continue;
            Guard([&] { p.invoke(*c); });
        }
        auto snapshot = m_listeners;
        for (auto& l : snapshot) {
            if (!l.Alive()) continue;
            Guard([&] { l(args...); });
        }
        // Listeners of destroyed owners are dropped for good.
        std::erase_if(m_listeners, [](const Listener& x) { return !x.Alive(); });
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    template <class F>
    static void Guard(F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            detail::LogListenerException(e.what());
        } catch (...) {
            detail::LogListenerException("unknown exception");
        }
    }

    std::vector<PersistentCall> m_persistent;
    mutable std::vector<Listener> m_listeners;
};

}  // namespace engine
