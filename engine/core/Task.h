#pragma once
// Resumable tasks: C++20 coroutines owned by a component and resumed by the
// engine's scheduler.
//
//   engine::Task Blink(Image* img) {
//       while (true) { img->SetAlpha(0); co_await engine::Seconds(0.5); ... }
//   }
//   StartCoroutine(Blink(img));
//
// A started task runs at once up to its first wait, as the engine's do.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class Routine;

struct WaitRequest {
    enum class Kind { NextFrame, EndOfFrame, Seconds, RealSeconds, Until, While };
    Kind kind = Kind::NextFrame;
    double amount = 0;
    std::function<bool()> predicate;
};

class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Routine* routine = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Task() = default;
    explicit Task(Handle h) : m_handle(h) {}
    Task(Task&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool Valid() const { return static_cast<bool>(m_handle); }
    bool Done() const { return !m_handle || m_handle.done(); }

    // Awaiting a task from inside another runs it as a part of the caller.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;

private:
    friend class Scheduler;
    friend class Routine;
    Handle m_handle;
};

// A wait a task can co_await.
struct Wait {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after the per-frame hooks.
inline Wait NextFrame() {
    return Wait{{WaitRequest::Kind::NextFrame, 0, {}}};
}
// Resumes at the end of this frame (or of the next, when already there).
inline Wait EndOfFrame() {
    return Wait{{WaitRequest::Kind::EndOfFrame, 0, {}}};
}
// Scaled game time: a time scale of 0 holds it.
inline Wait Seconds(double s) {
    return Wait{{WaitRequest::Kind::Seconds, s, {}}};
}
// Real time, unaffected by the time scale.
inline Wait RealSeconds(double s) {
    return Wait{{WaitRequest::Kind::RealSeconds, s, {}}};
}
// Checked once a frame from the next frame on.
//
// GCC 12 destroys a lambda made inside a co_await expression twice, so a
// predicate that captures something with a destructor (a shared_ptr, a
// string) must be named first:
//     auto loaded = [request] { return request->isDone; };
//     co_await Until(loaded);
// Predicates capturing only references, pointers and numbers may be written inline.
template <class F>
Wait Until(F&& pred) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "name this predicate before co_await (see Until in engine/core/Task.h)");
    return Wait{{WaitRequest::Kind::Until, 0, std::function<bool()>(std::forward<F>(pred))}};
}
template <class F>
Wait While(F&& pred) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "name this predicate before co_await (see Until in engine/core/Task.h)");
    return Wait{{WaitRequest::Kind::While, 0, std::function<bool()>(std::forward<F>(pred))}};
}

// Handle of a started task.
class Coroutine {
public:
    Coroutine() = default;
    bool Valid() const { return static_cast<bool>(m_state); }
    // Finished, stopped or never started.
    bool Done() const { return !m_state || m_state->done; }
    bool operator==(const Coroutine& o) const { return m_state == o.m_state; }

    struct State {
        bool done = false;
        Routine* routine = nullptr;
    };

private:
    friend class Scheduler;
    explicit Coroutine(std::shared_ptr<State> s) : m_state(std::move(s)) {}
    std::shared_ptr<State> m_state;
};

// Waiting for a task started elsewhere.
inline Wait operator co_await(const Coroutine& c) {
    auto done = [c] { return c.Done(); };
    return Until(done);
}

}  // namespace engine
