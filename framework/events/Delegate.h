#pragma once
// A comparable callable, for listener chains that must find "the same method bound to the
// same object" again on removal.
//
//   Delegate<void(int)> d(this, &HomeWindow::OnFinishLevel);   // object + member
//   Delegate<void(int)> f(&OnFinishLevelFree);                  // free function
//   auto g = Delegate<void(int)>::Bind(this, [this](int n) {}); // any callable; its copies are
//                                                                // the same listener
//
// A delegate bound to an engine object (a component or game object) reads as dead once that
// object is destroyed, and is never called on it afterwards.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace framework {

// What every delegate kind offers, without its signature.
class DelegateTarget {
public:
    virtual ~DelegateTarget() = default;
    // The same listener: the same method bound to the same object, the same function, or a
    // copy of the same bound callable.
    virtual bool Same(const DelegateTarget& other) const = 0;
    // False once the object it is bound to has been destroyed.
    virtual bool Alive() const = 0;
};

namespace detail {

// The destroy token of an object, when it is an engine object.
template <class O>
std::weak_ptr<engine::ObjectLife> LifeOf(O* object, bool& tracked) {
    tracked = false;
    if (!object) return {};
    using Plain = std::remove_cv_t<O>;
    if constexpr (std::is_base_of_v<engine::Object, Plain>) {
        tracked = true;
        return static_cast<const engine::Object*>(object)->Life();
    } else if constexpr (std::is_polymorphic_v<Plain>) {
        if (auto* o = dynamic_cast<const engine::Object*>(object)) {
            tracked = true;
            return o->Life();
        }
    }
    return {};
}

class LifeGuard {
public:
    LifeGuard() = default;
    template <class O>
    explicit LifeGuard(O* object) {
        m_life = LifeOf(object, m_tracked);
    }
    bool Alive() const {
        if (!m_tracked) return true;
        auto life = m_life.lock();
        return life && life->alive;
    }

private:
    std::weak_ptr<engine::ObjectLife> m_life;
    bool m_tracked = false;
};

}  // namespace detail

template <class Sig>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Signature = R(Args...);
    using ResultType = R;

    class Impl : public DelegateTarget {
    public:
        virtual R Invoke(Args... args) const = 0;
    };

    Delegate() = default;
    Delegate(std::nullptr_t) {}  // NOLINT: an empty listener, as a null delegate

    // A free function (or a static member).
    Delegate(R (*function)(Args...)) {  // NOLINT: implicit like a method group
        if (function) m_impl = std::make_shared<FunctionImpl>(function);
    }

    // A member function bound to an object. The method's result must be exactly R, so a
    // function listener never passes for a procedure by accident.
    template <class O, class M>
    requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, O*, Args...> &&
        std::is_same_v<std::invoke_result_t<M, O*, Args...>, R>
        Delegate(O* object, M method) {
        if (object && method) m_impl = std::make_shared<MemberImpl<O, M>>(object, method);
    }

    // Any callable. Copies of the returned delegate are the same listener; a second Bind of
    // the same callable is another one. With `owner`, it dies with that engine object.
    template <class F>
    static Delegate Bind(F&& callable) {
        return Bind(static_cast<const void*>(nullptr), std::forward<F>(callable));
    }
    template <class O, class F>
    static Delegate Bind(O* owner, F&& callable) {
        Delegate d;
        d.m_impl = std::make_shared<CallableImpl>(detail::LifeGuard(owner),
                                                  std::function<R(Args...)>(std::forward<F>(callable)));
        return d;
    }

    explicit operator bool() const { return static_cast<bool>(m_impl); }
    bool Alive() const { return m_impl && m_impl->Alive(); }

    R operator()(Args... args) const {
        if (!m_impl) throw std::bad_function_call();
        return m_impl->Invoke(std::forward<Args>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (!a.m_impl || !b.m_impl) return !a.m_impl && !b.m_impl;
        return a.m_impl->Same(*b.m_impl);
    }

    const std::shared_ptr<Impl>& impl() const { return m_impl; }
    // Back from a type-erased chain entry known to hold this signature.
    static Delegate FromImpl(std::shared_ptr<Impl> impl) {
        Delegate d;
        d.m_impl = std::move(impl);
        return d;
    }

private:
    class FunctionImpl final : public Impl {
    public:
        explicit FunctionImpl(R (*f)(Args...)) : m_f(f) {}
        R Invoke(Args... args) const override { return m_f(std::forward<Args>(args)...); }
        bool Same(const DelegateTarget& other) const override {
            auto* o = dynamic_cast<const FunctionImpl*>(&other);
            return o && o->m_f == m_f;
        }
        bool Alive() const override { return true; }

    private:
        R (*m_f)(Args...);
    };

    template <class O, class M>
    class MemberImpl final : public Impl {
    public:
        MemberImpl(O* object, M method) : m_object(object), m_method(method), m_guard(object) {}
        R Invoke(Args... args) const override {
            return std::invoke(m_method, m_object, std::forward<Args>(args)...);
        }
        bool Same(const DelegateTarget& other) const override {
            auto* o = dynamic_cast<const MemberImpl*>(&other);
            return o && o->m_object == m_object && o->m_method == m_method;
        }
        bool Alive() const override { return m_guard.Alive(); }

    private:
        O* m_object;
        M m_method;
        detail::LifeGuard m_guard;
    };

    class CallableImpl final : public Impl {
    public:
        CallableImpl(detail::LifeGuard guard, std::function<R(Args...)> f)
            : m_guard(std::move(guard)), m_f(std::move(f)) {}
        R Invoke(Args... args) const override { return m_f(std::forward<Args>(args)...); }
        bool Same(const DelegateTarget& other) const override { return &other == this; }
        bool Alive() const override { return m_guard.Alive(); }

    private:
        detail::LifeGuard m_guard;
        std::function<R(Args...)> m_f;
    };

    std::shared_ptr<Impl> m_impl;
};

}  // namespace framework
