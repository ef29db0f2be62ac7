#pragma once
// Base of everything the engine can destroy. A Ref<T> remembers an object
// without owning it and reads as null once the object is gone, the way the
// engine's destroyed objects compare equal to null.
#include <cstdint>
#include <memory>

namespace engine {

struct ObjectLife {
    bool alive = true;
};

class Object {
public:
    Object();
    // A copy is a new object: new id, its own life.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    uint64_t InstanceId() const { return m_id; }
    const std::shared_ptr<ObjectLife>& Life() const { return m_life; }

private:
    uint64_t m_id;
    std::shared_ptr<ObjectLife> m_life;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) : m_ptr(p) {  // NOLINT: implicit like a pointer
        if (p) m_life = static_cast<const Object*>(p)->Life();
    }
    template <class U>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.Get())) {}  // NOLINT

    T* Get() const {
        auto life = m_life.lock();
        return life && life->alive ? m_ptr : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        m_ptr = nullptr;
        m_life.reset();
    }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<ObjectLife> m_life;
};

}  // namespace engine
