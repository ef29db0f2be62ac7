#pragma once
// Runs the tweens of one engine: a service (engine.Service<TweenManager>())
// that advances every running tween in the engine's animation phase.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Engine;
namespace detail {
class TweenCore;
}

class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of `engine`, hooked into its frame on first use.
    static TweenManager& Of(Engine& engine);
    // The current engine's manager; null when no engine runs.
    static TweenManager* Current();

    // One step of every running tween; the frame calls it with the frame's deltas.
    void Update(double deltaTime, double unscaledDeltaTime);

    // Kills every tween; returns how many were active.
    int KillAll(bool complete = false);
    int KillTarget(const void* key, bool complete = false);
    // Active tweens and sequences, not counting those inside sequences.
    size_t ActiveCount() const;

    void Add(const std::shared_ptr<detail::TweenCore>& tween);

private:
    void Compact();

    Engine* m_engine = nullptr;
    int m_hook = 0;
    bool m_updating = false;
    std::vector<std::shared_ptr<detail::TweenCore>> m_tweens;
};

}  // namespace engine
