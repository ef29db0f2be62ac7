/*
 * Declares the record kept for each started task and the scheduler that owns those records. A
 * Coroutine handle reaches its Routine through a shared State, whose pointer Compact and Clear
 * reset before freeing the Routine. Times are read from a TimeState held by reference, which must
 * outlive the scheduler.
 */
#pragma once
// Runs the resumable tasks and the timed calls of every component.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {

class Component;
struct TimeState;

class Routine {
public:
    Ref<Component> owner;
    // Kept for comparing addresses, as in StopAll; check owner before dereferencing it.
    Component* ownerRaw = nullptr;
    Task root;
    // Empty while the task runs and after it finishes.
    std::coroutine_handle<> resumePoint;
    WaitRequest wait;
    bool waiting = false;
    uint64_t setFrame = 0;
    // Deadline on game time or real time, depending on wait.kind; other kinds ignore it.
    double until = 0;
    bool done = false;
    bool stopped = false;
    bool running = false;
    std::shared_ptr<Coroutine::State> state;
    class Scheduler* scheduler = nullptr;
    uint64_t endOfFramePass = 0;

    void Suspend(const WaitRequest& request, std::coroutine_handle<> at);
    void Finished();
};

class Scheduler {
public:
    explicit Scheduler(const TimeState& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    Coroutine Start(Component* owner, Task task);
    void Stop(const Coroutine& c);
    void StopAll(const Component* owner);

    void Invoke(Component* owner, std::string name, double delay, double rate, std::function<void()> fn);
    void CancelInvoke(const Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string* name) const;

    // Component destroyed: its tasks stop and its timed calls are dropped.
    void Forget(const Component* owner);

    // Frame phases.
    void RunUpdatePhase();
    void RunEndOfFrame();
    void Compact();
    // Destroys every task frame (engine shutdown).
    void Clear();

    size_t RoutineCount() const;
    // Includes cancelled calls until Compact removes them, whereas RoutineCount leaves out stopped
    // tasks at once.
    size_t InvokeCount() const { return m_invokes.size(); }

private:
    friend class Routine;
    struct Invocation {
        Ref<Component> owner;
        const Component* ownerRaw;
        std::string name;
        double next;
        double rate;  // <= 0: once
        std::function<void()> fn;
        uint64_t setFrame;
        bool cancelled = false;
    };
    void Resume(Routine& r);
    bool Ready(Routine& r) const;

    const TimeState& m_time;
    // Held by unique_ptr so addresses survive growth: promises and States point at the Routines.
    std::vector<std::unique_ptr<Routine>> m_routines;
    std::vector<std::unique_ptr<Invocation>> m_invokes;
    uint64_t m_endOfFramePass = 0;
};

}  // namespace engine
