/*
 * Carries callbacks from other threads to whichever thread calls Drain. Post, the functions Poster
 * hands out and finished workers all append to one locked queue, which Drain empties. That queue
 * sits behind a shared_ptr so that a poster, holding just a weak reference, can outlive the
 * dispatcher and then do nothing.
 */
#include "engine/core/MainThreadDispatcher.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/SafeCall.h"

namespace engine {

MainThreadDispatcher::MainThreadDispatcher() : m_queue(std::make_shared<Queue>()) {}

MainThreadDispatcher::~MainThreadDispatcher() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(m_workersMutex);
        workers = std::move(m_workers);
    }
    // Joined with m_workersMutex released and the queue still open: completions posted meanwhile
    // are accepted, then cleared below without running.
    for (auto& t : workers)
        if (t.joinable()) t.join();
    std::lock_guard lock(m_queue->mutex);
    m_queue->open = false;
    m_queue->actions.clear();
}

void MainThreadDispatcher::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(m_queue->mutex);
    if (m_queue->open) m_queue->actions.push_back(std::move(action));
}

std::function<void(std::function<void()>)> MainThreadDispatcher::Poster() {
    std::weak_ptr<Queue> weak = m_queue;
    return [weak](std::function<void()> action) {
        auto q = weak.lock();
        if (!q || !action) return;
        std::lock_guard lock(q->mutex);
        if (q->open) q->actions.push_back(std::move(action));
    };
}

void MainThreadDispatcher::RunAsync(std::function<void()> work, std::function<void()> onDone) {
    auto post = Poster();
    std::lock_guard lock(m_workersMutex);
    m_workers.emplace_back([work = std::move(work), onDone = std::move(onDone), post]() mutable {
        SafeCall("a worker task", [&] {
            if (work) work();
        });
        // Posted even when work threw, since SafeCall logs the exception and returns.
        if (onDone) post(std::move(onDone));
    });
}

void MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(m_queue->mutex);
        // Swapping the list out lets actions run unlocked. One that calls Post would otherwise
        // deadlock; what it posts waits for the next Drain.
        actions.swap(m_queue->actions);
    }
    for (auto& a : actions) SafeCall("a main-thread action", a);
}

size_t MainThreadDispatcher::Pending() const {
    std::lock_guard lock(m_queue->mutex);
    return m_queue->actions.size();
}

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    Engine* e = Engine::Current();
    if (!e) throw std::logic_error("no engine is running");
    return e->dispatcher();
}

}  // namespace engine
