/*
 * Runs the frame loop and owns the scenes, the component registry and the queues of destroys and
 * scene loads. Tick moves time on first, then runs hooks, components and tasks in a fixed order,
 * and leaves queued destroys, loads and registry compaction to the end. Until then a removed
 * component leaves a null slot and a new one is appended, so loops over the registry can go by
 * index while hooks change it. The current engine is swapped in for the length of a Tick or a
 * teardown, because static calls and components look it up there.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"

namespace engine {

static Engine* g_current = nullptr;

Engine* Engine::Current() {
    return g_current;
}

Engine::Engine(std::shared_ptr<Clock> clock)
    : m_clock(clock ? std::move(clock) : std::make_shared<SystemClock>()) {
    // Engines can nest: the one that was current is kept, to be restored when this one is
    // destroyed.
    m_previous = g_current;
    g_current = this;
    m_active = std::make_unique<Scene>("Untitled", Scene::Kind::Regular);
    m_persistent = std::make_unique<Scene>("DontDestroyOnLoad", Scene::Kind::Persistent);
    m_assets = std::make_unique<Scene>("Assets", Scene::Kind::Assets);
    m_time.realtimeAtFrameStart = m_clock->RealSeconds();
}

Engine::~Engine() {
    Engine* outer = g_current;
    g_current = this;  // objects being torn down may still ask for "the" engine
    // Each teardown step below can start tasks and timed calls, so the scheduler is emptied after
    // every one. First the running tasks: their frames die while the components they point into are
    // whole.
    m_scheduler.Clear();
    for (Scene* s : {m_active.get(), m_persistent.get(), m_assets.get()}) {
        // Refs instead of raw pointers, since the hooks of one root may free another.
        std::vector<Ref<GameObject>> roots;
        for (auto& r : s->m_roots) roots.emplace_back(r.get());
        for (auto& r : roots)
            if (GameObject* go = r.Get()) go->RunDestroyLifecycle();
    }
    // Then what the disable and destroy hooks started, before the objects are freed.
    m_scheduler.Clear();
    m_active.reset();
    m_persistent.reset();
    m_assets.reset();
    // Then what the component destructors started, while the engine's services still exist.
    m_scheduler.Clear();
    while (!m_services.empty()) m_services.pop_back();
    m_hooks.clear();
    // Destroying the current engine brings back the one before it; destroying another leaves the
    // current one in place.
    g_current = outer == this ? m_previous : outer;
}

int Engine::AddPhaseHook(FramePhase phase, std::function<void()> fn, int order) {
    int id = m_nextHookId++;
    m_hooks.push_back({id, phase, order, std::move(fn)});
    m_hooksSorted = false;
    return id;
}

void Engine::RemovePhaseHook(int id) {
    // Only blanks the function, because erasing would shift entries under a RunHooks loop that is
    // calling this. The empty entry goes at the next sort, which adding a hook triggers.
    for (auto& h : m_hooks)
        if (h.id == id) h.fn = nullptr;
}

void Engine::RunHooks(FramePhase phase) {
    if (!m_hooksSorted) {
        std::erase_if(m_hooks, [](const Hook& h) { return !h.fn; });
        // Stable, so hooks of equal order run in the order they were added.
        std::stable_sort(m_hooks.begin(), m_hooks.end(),
                         [](const Hook& a, const Hook& b) { return a.order < b.order; });
        m_hooksSorted = true;
    }
    // A hook added by a running hook lies past this count and waits for a later RunHooks.
    size_t n = m_hooks.size();
    for (size_t i = 0; i < n; ++i) {
        if (m_hooks[i].phase != phase || !m_hooks[i].fn) continue;
        // A copy, because the hook may remove itself or add hooks that reallocate the vector while
        // it runs.
        auto fn = m_hooks[i].fn;
        SafeCall("an engine module", fn);
    }
}

void Engine::Register(Component* c) {
    c->m_registryIndex = m_components.size();
    m_components.push_back(c);
}

void Engine::Unregister(Component* c) {
    size_t i = c->m_registryIndex;
    // Checking the slot makes a second Unregister harmless: the index is then the largest size_t,
    // which is out of range, and the removal isn't counted twice.
    if (i < m_components.size() && m_components[i] == c) {
        m_components[i] = nullptr;
        ++m_removedCount;
    }
    c->m_registryIndex = static_cast<size_t>(-1);
}

void Engine::CompactRegistry() {
    if (m_removedCount == 0) return;
    size_t w = 0;
    // Closes the gaps and keeps creation order: A, null, B becomes A, B, and B's index goes from 2
    // to 1. It must not run inside a loop over the registry.
    for (size_t r = 0; r < m_components.size(); ++r) {
        Component* c = m_components[r];
        if (!c) continue;
        c->m_registryIndex = w;
        m_components[w++] = c;
    }
    m_components.resize(w);
    m_removedCount = 0;
}

size_t Engine::ComponentCount() const {
    return m_components.size() - m_removedCount;
}

void Engine::QueueDestroy(GameObject* go) {
    m_destroyQueue.emplace_back(go);
}
void Engine::QueueDestroy(Component* c) {
    m_componentDestroyQueue.emplace_back(c);
}

void Engine::FlushDestroys() {
    // Destroy hooks may destroy more; keep going until nothing is left, or until the rounds run out
    // (hooks that keep destroying what they create would hold the frame for ever).
    for (int round = 0; round < kDestroyRounds && HasQueuedDestroys(); ++round) {
        // Moved aside, because destroy hooks may queue more while this loop runs; those wait for
        // the next round. Entries already freed give null and are skipped.
        auto comps = std::move(m_componentDestroyQueue);
        m_componentDestroyQueue.clear();
        for (auto& c : comps)
            if (Component* raw = c.Get()) GameObject::DestroyImmediate(raw);
        auto objects = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (auto& g : objects)
            if (GameObject* raw = g.Get()) raw->DestroyNow();
    }
    if (HasQueuedDestroys())
        Log::Warning("Destroy hooks still queueing destroys after " + std::to_string(kDestroyRounds) +
                     " rounds; the rest wait for the next frame.");
}

bool Engine::HasQueuedDestroys() const {
    return !m_destroyQueue.empty() || !m_componentDestroyQueue.empty();
}

void Engine::Tick(double seconds) {
    Engine* outer = g_current;
    g_current = this;
    if (!(seconds >= 0)) seconds = 0;  // also catches NaN
    // With a maximum of 0.1, a stall of 2 seconds moves game time on by 0.1, or 0.05 at a time
    // scale of 0.5, while the clock still gets the full 2.
    double dt = std::min(seconds, m_time.maximumDeltaTime);
    m_clock->OnFrame(seconds);
    m_time.frameCount++;
    m_time.unscaledDeltaTime = dt;
    m_time.unscaledTime += dt;
    m_time.deltaTime = dt * m_time.timeScale;
    m_time.time += m_time.deltaTime;
    // Read after OnFrame, so a clock moved by hand already includes this frame.
    m_time.realtimeAtFrameStart = m_clock->RealSeconds();
    m_inFrame = true;

    m_dispatcher.Drain();
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::FixedUpdate);

    // One count serves all three loops: a component registered during them gets its Start and
    // first Update next frame.
    size_t n = m_components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        if (!c || !c->m_live || c->m_started) continue;
        // Set before the call, so a Start that fails isn't tried again.
        c->m_started = true;
        SafeCall("Start of " + c->TypeName() + " on '" + c->name() + "'", [&] { c->Start(); });
    }
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        // The slot is read afresh, as it may have been nulled since. A component that went live
        // after the Start loop passed it is skipped until next frame, which keeps Start before
        // Update.
        if (!c || !c->m_live || !c->m_started) continue;
        try {
            c->Update();
        } catch (...) {
            // The label is built only after a failure, sparing each component a string every
            // frame. The lambda rethrows the exception being handled, so SafeCall meets it as its
            // own.
            SafeCall("Update of " + c->TypeName() + " on '" + c->name() + "'", [] { throw; });
        }
    }
    m_scheduler.RunUpdatePhase();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        if (!c || !c->m_live || !c->m_started) continue;
        try {
            c->LateUpdate();
        } catch (...) {
            SafeCall("LateUpdate of " + c->TypeName() + " on '" + c->name() + "'", [] { throw; });
        }
    }
    RunHooks(FramePhase::Animation);
    m_scheduler.RunEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);

    // Destroys come before loads, and compaction last, since both of them empty registry slots.
    FlushDestroys();
    RunPendingLoads();
    m_scheduler.Compact();
    CompactRegistry();
    m_inFrame = false;
    g_current = outer ? outer : this;
}

void Engine::SetApplicationPause(bool paused) {
    m_paused = paused;
    size_t n = m_components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        if (!c || !c->m_live) continue;
        SafeCall("OnApplicationPause of " + c->TypeName(), [&] { c->OnApplicationPause(paused); });
    }
}

void Engine::SetApplicationFocus(bool focused) {
    m_focused = focused;
    size_t n = m_components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        if (!c || !c->m_live) continue;
        SafeCall("OnApplicationFocus of " + c->TypeName(), [&] { c->OnApplicationFocus(focused); });
    }
}

void Engine::DoLoadScene(const std::string& name) {
    auto it = m_builders.find(name);
    if (it == m_builders.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return;
    }
    std::vector<Ref<GameObject>> roots;
    for (auto& r : m_active->m_roots) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (GameObject* go = r.Get()) go->RunDestroyLifecycle();
    m_active->m_loaded = false;
    // The old scene is freed only once the new one is in place, so destructors that ask for the
    // active scene don't get null.
    auto old = std::move(m_active);
    m_active = std::make_unique<Scene>(name, Scene::Kind::Regular);
    old.reset();
    // A copy, because the builder may register this scene name again and replace the function
    // being run.
    auto builder = it->second;
    SafeCall("building scene '" + name + "'", [&] { builder(*m_active); });
}

void Engine::RunPendingLoads() {
    if (m_pendingLoads.empty()) return;
    std::vector<PendingLoad> later;
    auto loads = std::move(m_pendingLoads);
    m_pendingLoads.clear();
    for (auto& p : loads) {
        // A LoadScene during frame 10 stores 10 and runs at the end of that frame; LoadSceneAsync
        // stores 11 and waits one frame more.
        if (p.notBeforeFrame > m_time.frameCount) {
            later.push_back(std::move(p));
            continue;
        }
        DoLoadScene(p.name);
        // Plain loads have no operation. An unknown name also ends as done, so code waiting on it
        // goes on.
        if (p.op) {
            p.op->progress = 1;
            p.op->isDone = true;
        }
    }
    // Loads requested by the builders just run are still inside the frame, so they were queued
    // here; they follow those held back.
    for (auto& p : m_pendingLoads) later.push_back(std::move(p));
    m_pendingLoads = std::move(later);
}

// ---- SceneManager ----

static Engine& Eng() {
    Engine* e = Engine::Current();
    if (!e) throw std::logic_error("no engine is running");
    return *e;
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    Eng().m_builders[name] = std::move(builder);
}
bool SceneManager::HasScene(const std::string& name) {
    return Eng().m_builders.count(name) != 0;
}

void SceneManager::LoadScene(const std::string& name) {
    Engine& e = Eng();
    // Mid-frame, components of the old scene may still be on the call stack, so the swap waits for
    // the end of the frame.
    if (e.m_inFrame)
        e.m_pendingLoads.push_back({name, nullptr, e.m_time.frameCount});
    else
        e.DoLoadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    Engine& e = Eng();
    auto op = std::make_shared<AsyncOperation>();
    e.m_pendingLoads.push_back({name, op, e.m_time.frameCount + 1});
    return op;
}

Scene* SceneManager::GetActiveScene() {
    return Eng().m_active.get();
}
Scene* SceneManager::PersistentScene() {
    return Eng().m_persistent.get();
}
Scene* SceneManager::AssetScene() {
    return Eng().m_assets.get();
}

}  // namespace engine
