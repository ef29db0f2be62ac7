#pragma once
// Base of the plain (non-component) managers: one T per process, made on first use under
// T's own lock, so two threads asking at once get the same object. The lock guards the
// creation only, not the object's state.
//
//   class CommonDataManager : public Singleton<CommonDataManager> { ... };
//   CommonDataManager::Instance().UserID();
#include <memory>
#include <mutex>

template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    // Creates T with its parameterless constructor on first use. If the constructor raises,
    // nothing is kept and the error reaches the caller; the next call tries again.
    static T& Instance() {
        std::lock_guard guard(_lock);
        if (!_instance) _instance = std::make_unique<T>();
        return *_instance;
    }

    virtual void OnStart() {}

protected:
    Singleton() = default;

private:
    static inline std::mutex _lock;
    static inline std::unique_ptr<T> _instance;
};
