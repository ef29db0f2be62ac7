/*
 * Links nested coroutines into one chain. Awaiting a task starts it and records its parent; its
 * end resumes that parent or, at the root, reports to the Routine.
 */
#include "engine/core/Task.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace engine {

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = {};
    }
    return *this;
}

Task::~Task() {
    if (m_handle) m_handle.destroy();
}

std::coroutine_handle<> Task::await_suspend(Handle parent) noexcept {
    // Inherited, so a Wait deep in the chain suspends the same Routine.
    m_handle.promise().routine = parent.promise().routine;
    m_handle.promise().continuation = parent;
    return m_handle;
}

void Task::await_resume() const {
    // A child's exception resurfaces at the parent's co_await, where it can be caught.
    if (m_handle && m_handle.promise().error) std::rethrow_exception(m_handle.promise().error);
}

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) return p.continuation;
    if (p.routine) p.routine->Finished();
    // With no parent to resume, control returns to Scheduler::Resume.
    return std::noop_coroutine();
}

bool Wait::await_suspend(Task::Handle h) {
    Routine* r = h.promise().routine;
    if (!r) {
        Log::Error("A task waited without being started as a coroutine; it goes on at once.");
        return false;
    }
    r->Suspend(request, h);
    return true;
}

}  // namespace engine
