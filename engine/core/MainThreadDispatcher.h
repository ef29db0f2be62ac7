#pragma once
// Work for other threads and completions back on the main thread. Actions
// posted from any thread run at the start of the next frame, in post order.
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThreadDispatcher {
public:
    MainThreadDispatcher();
    ~MainThreadDispatcher();  // joins running workers
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    // Thread safe. Posts after the dispatcher is gone are dropped.
    void Post(std::function<void()> action);
    // Runs `work` on a worker thread, then `onDone` on the main thread.
    void RunAsync(std::function<void()> work, std::function<void()> onDone = {});
    // Runs what was posted before this call (the engine calls it each frame).
    void Drain();
    size_t Pending() const;

    // The current engine's dispatcher.
    static MainThreadDispatcher& Instance();
    // A poster that stays valid on any thread, even after the dispatcher dies.
    std::function<void(std::function<void()>)> Poster();

private:
    struct Queue {
        std::mutex mutex;
        std::vector<std::function<void()>> actions;
        bool open = true;
    };
    std::shared_ptr<Queue> m_queue;
    std::mutex m_workersMutex;
    std::vector<std::thread> m_workers;
};

}  // namespace engine
