#pragma once
// A member of a live component that a copy must not take over: a task handle, a registration
// with a bus or a service, parts found at run time, the state of one showing. Components are
// copied by their copy constructor (Cloneable), so a class marks such members once, where they
// are declared, and keeps the defaulted copy; its Fields list alone repoints what layouts set.
//
//   engine::NotCopied<engine::Coroutine> m_closeTask;
//   engine::NotCopied<bool, true> _isCovered;  // the value a new component (and every copy) starts from
//   engine::NotCopied<std::vector<engine::Ref<engine::Graphic>>> list;
//
// A copy starts from the initial value, as a component made afresh does; a move (taking the
// member out with std::exchange) and an assignment carry the value. The copy is explicit, so
// `auto list = m_list;` does not compile (it would be empty): copy the value, `T list = m_list;`. Otherwise
// the member reads and assigns as its type: a class type is its base, a scalar converts both ways. `member =
// {}` resets it; a braced value names its type (`m_bounds = Bounds{min, max}`).
#include <type_traits>
#include <utility>

namespace engine {

template <class T, auto... Initial>
class NotCopied;

template <class T, auto... Initial>
requires std::is_class_v<T>
class NotCopied<T, Initial...> : public T {
public:
    NotCopied() : T{Initial...} {}
    explicit NotCopied(const NotCopied&) : NotCopied() {}
    NotCopied(NotCopied&& o) : T(std::move(static_cast<T&>(o))) {}
    NotCopied& operator=(const NotCopied& o) {
        T::operator=(static_cast<const T&>(o));
        return *this;
    }
    NotCopied& operator=(NotCopied&& o) {
        T::operator=(std::move(static_cast<T&>(o)));
        return *this;
    }
    // Whatever T takes; `member = {}` resets it to the initial value.
    template <class U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, NotCopied> && std::is_assignable_v<T&, U&&>) NotCopied&
    operator=(U&& value) {
        T::operator=(std::forward<U>(value));
        return *this;
    }

    T& get() { return *this; }
    const T& get() const { return *this; }
};

template <class T, auto... Initial>
requires(!std::is_class_v<T>) class NotCopied<T, Initial...> {
public:
    NotCopied() = default;
    explicit NotCopied(const NotCopied&) {}
    NotCopied(NotCopied&& o) : m_value(o.m_value) {}
    NotCopied& operator=(const NotCopied& o) {
        m_value = o.m_value;
        return *this;
    }
    NotCopied& operator=(NotCopied&& o) {
        m_value = o.m_value;
        return *this;
    }
    NotCopied& operator=(T value) {
        m_value = value;
        return *this;
    }

    operator T&() { return m_value; }
    operator const T&() const { return m_value; }
    T& get() { return m_value; }
    const T& get() const { return m_value; }

    // Assignment forms the language does not reach through a conversion.
    template <class U>
    NotCopied& operator+=(const U& u) {
        m_value += u;
        return *this;
    }
    template <class U>
    NotCopied& operator-=(const U& u) {
        m_value -= u;
        return *this;
    }
    NotCopied& operator++() {
        ++m_value;
        return *this;
    }
    T operator++(int) { return m_value++; }
    NotCopied& operator--() {
        --m_value;
        return *this;
    }
    T operator--(int) { return m_value--; }

private:
    T m_value{Initial...};
};

}  // namespace engine
