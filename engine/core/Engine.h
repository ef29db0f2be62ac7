#pragma once
// One engine instance runs the game: scenes, the frame loop, time, tasks and
// the main-thread queue. Engine modules (UI, tweens, audio...) attach per-engine
// state as services and their per-frame work as phase hooks.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;

// Where module work runs within a frame (see Tick).
enum class FramePhase { Input, FixedUpdate, Animation, EndOfFrame };

class Engine {
public:
    explicit Engine(std::shared_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the static facades act on (the last one made that lives).
    static Engine* Current();

    // One frame of `seconds` (unscaled, capped at maximumDeltaTime):
    //  1 main-thread queue  2 input hooks  3 fixed-step hooks  4 Start + Update
    //  5 tasks and timed calls  6 LateUpdate  7 animation hooks (tweens...)
    //  8 end-of-frame waits and hooks  9 deferred destroys, pending scene load
    void Tick(double seconds);
    bool InFrame() const { return m_inFrame; }
    // Rounds of deferred destroys one frame runs, as destroy hooks may destroy more; what is
    // still queued after them waits for the next frame.
    static constexpr int kDestroyRounds = 16;

    Clock& clock() { return *m_clock; }
    TimeState& time() { return m_time; }
    Scheduler& scheduler() { return m_scheduler; }
    MainThreadDispatcher& dispatcher() { return m_dispatcher; }

    // Module hooks run in `order` within their phase.
    int AddPhaseHook(FramePhase phase, std::function<void()> fn, int order = 0);
    void RemovePhaseHook(int id);

    void SetApplicationPause(bool paused);
    void SetApplicationFocus(bool focused);
    bool applicationPaused() const { return m_paused; }
    bool applicationFocused() const { return m_focused; }

    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }

    // Per-engine state of a module, made on first use, destroyed with the
    // engine after the scenes (in reverse order of creation).
    template <class T>
    T& Service() {
        auto it = m_serviceIndex.find(std::type_index(typeid(T)));
        if (it != m_serviceIndex.end()) return *static_cast<T*>(m_services[it->second].ptr);
        auto holder = std::make_shared<T>();
        T* raw = holder.get();
        m_serviceIndex.emplace(std::type_index(typeid(T)), m_services.size());
        m_services.push_back({raw, std::move(holder)});
        return *raw;
    }
    template <class T>
    T* FindService() {
        auto it = m_serviceIndex.find(std::type_index(typeid(T)));
        return it == m_serviceIndex.end() ? nullptr : static_cast<T*>(m_services[it->second].ptr);
    }

    size_t ComponentCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    struct Hook {
        int id;
        FramePhase phase;
        int order;
        std::function<void()> fn;
    };
    struct ServiceSlot {
        void* ptr;
        std::shared_ptr<void> holder;
    };
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        uint64_t notBeforeFrame;
    };

    void RunHooks(FramePhase phase);
    void Register(Component* c);
    void Unregister(Component* c);
    void QueueDestroy(GameObject* go);
    void QueueDestroy(Component* c);
    void FlushDestroys();
    bool HasQueuedDestroys() const;
    void CompactRegistry();
    void DoLoadScene(const std::string& name);
    void RunPendingLoads();

    std::shared_ptr<Clock> m_clock;
    TimeState m_time;
    MainThreadDispatcher m_dispatcher;
    Scheduler m_scheduler{m_time};

    std::unique_ptr<Scene> m_active;
    std::unique_ptr<Scene> m_persistent;
    std::unique_ptr<Scene> m_assets;
    std::unordered_map<std::string, SceneManager::Builder> m_builders;
    std::vector<PendingLoad> m_pendingLoads;

    std::vector<Component*> m_components;  // registry, creation order; null = removed
    size_t m_removedCount = 0;
    std::vector<Ref<GameObject>> m_destroyQueue;
    std::vector<Ref<Component>> m_componentDestroyQueue;

    std::vector<Hook> m_hooks;
    int m_nextHookId = 1;
    bool m_hooksSorted = true;

    std::unordered_map<std::type_index, size_t> m_serviceIndex;
    std::vector<ServiceSlot> m_services;

    bool m_inFrame = false;
    bool m_paused = false;
    bool m_focused = true;
    bool m_quitRequested = false;
    Engine* m_previous = nullptr;
};

}  // namespace engine
