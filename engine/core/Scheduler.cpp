/*
 * Advances coroutines and timed calls in frame phases. Start runs a task at once up to its first
 * wait, where Suspend records the condition and the point to resume; RunUpdatePhase and
 * RunEndOfFrame later test the condition and resume it. Stopping and cancelling only set flags,
 * because the entry may be running further up the stack. Compact frees flagged entries afterwards,
 * so it must not be called from inside a phase's loop.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::Suspend(const WaitRequest& request, std::coroutine_handle<> at) {
    const TimeState& t = scheduler->m_time;
    wait = request;
    waiting = true;
    // This may be a nested task that the root awaits, so the innermost coroutine is the one
    // resumed.
    resumePoint = at;
    setFrame = t.frameCount;
    endOfFramePass = scheduler->m_endOfFramePass;
    // At time 2.0 an amount of 0.5 gives 2.5; the task goes on in the first update phase at or
    // after that.
    if (request.kind == WaitRequest::Kind::Seconds) until = t.time + request.amount;
    if (request.kind == WaitRequest::Kind::RealSeconds) until = t.realtimeAtFrameStart + request.amount;
}

void Routine::Finished() {
    done = true;
    waiting = false;
    // Coroutine handles share this state, so they can see the end even after the Routine is freed.
    if (state) state->done = true;
    auto& promise = root.m_handle.promise();
    if (promise.error) {
        // ownerRaw may point at a destroyed component; owner tells whether it can still be read.
        std::string who =
            ownerRaw && owner ? ownerRaw->TypeName() + " on '" + ownerRaw->name() + "'" : "a component";
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            Log::Error("Exception in a task of " + who + ": " + e.what());
        } catch (...) {
            Log::Error("Exception in a task of " + who + ": unknown exception");
        }
    }
}

Scheduler::Scheduler(const TimeState& time) : m_time(time) {}
Scheduler::~Scheduler() {
    Clear();
}

// An invalid task is dropped silently, an inactive or missing owner is logged. Both return an
// empty handle, and the task's frame dies with the parameter.
Coroutine Scheduler::Start(Component* owner, Task task) {
    if (!task.Valid()) return {};
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (owner && owner->gameObject() ? owner->name() : std::string("?")) + "' is inactive!");
        return {};
    }
    auto r = std::make_unique<Routine>();
    r->owner = owner;
    r->ownerRaw = owner;
    r->root = std::move(task);
    r->state = std::make_shared<Coroutine::State>();
    r->state->routine = r.get();
    r->scheduler = this;
    // Must be set before the first Resume: Wait finds the Routine to suspend through the promise.
    r->root.m_handle.promise().routine = r.get();
    r->resumePoint = r->root.m_handle;
    Routine* raw = r.get();
    // Stored before it runs, so the body can already stop itself through StopAll. Tasks it starts
    // may grow the vector, but raw stays good because only the unique_ptrs move.
    m_routines.push_back(std::move(r));
    Resume(*raw);
    return Coroutine(raw->state);
}

void Scheduler::Resume(Routine& r) {
    if (r.stopped || r.done || !r.resumePoint) return;
    r.waiting = false;
    r.wait.predicate = nullptr;  // what it captured is the task's again, not the scheduler's
    // Compact skips running routines, so a coroutine's frame is not destroyed beneath it.
    r.running = true;
    auto h = r.resumePoint;
    // Emptied first, so a nested Resume of the same routine returns early. The next wait fills it
    // again.
    r.resumePoint = {};
    h.resume();
    r.running = false;
}

// Leaves the frame in place. A task that stops itself runs on to its next wait and is not resumed
// from there.
static void MarkStopped(Routine& r) {
    r.stopped = true;
    r.waiting = false;
    if (r.state) r.state->done = true;
}

void Scheduler::Stop(const Coroutine& c) {
    // The pointer is null once the Routine has been freed, so stopping through an old handle does
    // nothing.
    if (c.m_state && c.m_state->routine) MarkStopped(*c.m_state->routine);
}

void Scheduler::StopAll(const Component* owner) {
    for (auto& r : m_routines)
        if (r->ownerRaw == owner && !r->done) MarkStopped(*r);
}

void Scheduler::Invoke(Component* owner, std::string name, double delay, double rate,
                       std::function<void()> fn) {
    auto inv = std::make_unique<Invocation>();
    inv->owner = owner;
    inv->ownerRaw = owner;
    inv->name = std::move(name);
    // A delay of -1 counts as 0, yet setFrame still holds the call back until a later frame.
    inv->next = m_time.time + (delay > 0 ? delay : 0);
    inv->rate = rate;
    inv->fn = std::move(fn);
    inv->setFrame = m_time.frameCount;
    m_invokes.push_back(std::move(inv));
}

void Scheduler::CancelInvoke(const Component* owner, const std::string* name) {
    // A null name matches every timed call of the owner.
    for (auto& inv : m_invokes)
        if (inv->ownerRaw == owner && (!name || inv->name == *name)) inv->cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string* name) const {
    for (auto& inv : m_invokes)
        if (!inv->cancelled && inv->ownerRaw == owner && inv->owner && (!name || inv->name == *name))
            return true;
    return false;
}

void Scheduler::Forget(const Component* owner) {
    StopAll(owner);
    CancelInvoke(owner, nullptr);
}

bool Scheduler::Ready(Routine& r) const {
    if (!r.waiting || r.stopped || r.done) return false;
    if (r.wait.kind == WaitRequest::Kind::EndOfFrame) return false;
    // A wait never ends in the frame it began, so even zero seconds or a condition that already
    // holds costs a frame.
    if (r.setFrame >= m_time.frameCount) return false;
    switch (r.wait.kind) {
        case WaitRequest::Kind::NextFrame:
            return true;
        case WaitRequest::Kind::Seconds:
            return m_time.time >= r.until;
        case WaitRequest::Kind::RealSeconds:
            return m_time.realtimeAtFrameStart >= r.until;
        case WaitRequest::Kind::Until:
        case WaitRequest::Kind::While: {
            bool value = false;
            bool ok =
                SafeCall("a task's wait condition", [&] { value = r.wait.predicate && r.wait.predicate(); });
            // A condition that throws ends the task; otherwise the same error would be logged
            // every frame.
            if (!ok) {
                MarkStopped(r);
                return false;
            }
            return r.wait.kind == WaitRequest::Kind::Until ? value : !value;
        }
        case WaitRequest::Kind::EndOfFrame:
            return false;
    }
    return false;
}

void Scheduler::RunUpdatePhase() {
    // The count is fixed and entries are reached by index, because a resumed task may append and
    // reallocate the vector. Tasks added meanwhile are left for the next phase.
    size_t n = m_routines.size();
    for (size_t i = 0; i < n; ++i) {
        Routine* r = m_routines[i].get();
        if (!r->done && !r->stopped && !r->owner) {
            MarkStopped(*r);
            continue;
        }
        if (Ready(*r)) Resume(*r);
    }
    size_t m = m_invokes.size();
    for (size_t i = 0; i < m; ++i) {
        Invocation* inv = m_invokes[i].get();
        if (inv->cancelled) continue;
        if (!inv->owner) {
            inv->cancelled = true;
            continue;
        }
        if (inv->setFrame >= m_time.frameCount || m_time.time < inv->next) continue;
        // Settled before the call, so fn can cancel its own repetition. Adding to next rather than
        // to the current time keeps the rhythm: due at 1.0 with rate 0.5 but run at 1.1, it is
        // next due at 1.5. A late call runs once per phase until it catches up.
        if (inv->rate > 0)
            inv->next += inv->rate;
        else
            inv->cancelled = true;
        auto fn = inv->fn;  // the call may cancel and compact nothing, but keep it safe
        SafeCall("timed call '" + inv->name + "'", fn);
    }
}

void Scheduler::RunEndOfFrame() {
    uint64_t pass = ++m_endOfFramePass;
    size_t n = m_routines.size();
    for (size_t i = 0; i < n; ++i) {
        Routine* r = m_routines[i].get();
        if (!r->waiting || r->stopped || r->done || r->wait.kind != WaitRequest::Kind::EndOfFrame) continue;
        // A wait set before this pass carries a lower number and resumes now. One set during the
        // pass carries the same number and waits for the next pass.
        if (r->endOfFramePass >= pass) continue;
        if (!r->owner) {
            MarkStopped(*r);
            continue;
        }
        Resume(*r);
    }
}

void Scheduler::Compact() {
    // One pass takes the finished tasks out, one more closes the gaps; the rest keep their order.
    std::vector<std::unique_ptr<Routine>> dead;
    for (auto& r : m_routines) {
        if ((r->done || r->stopped) && !r->running) {
            // Handles can outlive the Routine, so Stop must not find a stale pointer in the state.
            if (r->state) r->state->routine = nullptr;
            dead.push_back(std::move(r));
        }
    }
    // Moving into dead left null entries behind, and these are what is erased.
    std::erase(m_routines, nullptr);
    std::erase_if(m_invokes, [](const auto& inv) { return inv->cancelled; });
    dead.clear();  // task frames die here; their destructors may start or stop others
}

void Scheduler::Clear() {
    for (auto& r : m_routines) MarkStopped(*r);
    // Destroying frames can start new tasks, so the list is taken and emptied again, at most four
    // times so that tasks which keep starting others cannot loop forever.
    for (int guard = 0; guard < 4 && !m_routines.empty(); ++guard) {
        auto all = std::move(m_routines);
        m_routines.clear();
        for (auto& r : all)
            if (r->state) r->state->routine = nullptr;
        all.clear();
    }
    m_invokes.clear();
}

size_t Scheduler::RoutineCount() const {
    size_t n = 0;
    for (auto& r : m_routines)
        if (!r->done && !r->stopped) ++n;
    return n;
}

}  // namespace engine
