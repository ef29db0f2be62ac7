/*
 * Holds the poster and the task runner that the facade installs, so that adapters can reach the
 * main thread and schedule reloads without knowing the facade.
 */
#include "ads/adapters/AdHost.h"

#include <mutex>

#include "ads/mediation/MediationDebugger.h"

namespace {
// Guards both functions below, since SDK threads may read them while the main thread replaces
// them.
std::mutex g_lock;
AdHost::Poster g_poster;
std::function<void(double, std::function<void()>)> g_runner;
}  // namespace

AdHost::Poster AdHost::GetPoster() {
    std::lock_guard guard(g_lock);
    return g_poster;
}

// Works on a copy, outside the lock, so a poster that calls back into AdHost cannot deadlock on
// the non-recursive mutex.
bool AdHost::Post(std::function<void()> action) {
    Poster poster = GetPoster();
    if (!poster) return false;
    poster(std::move(action));
    return true;
}

// The runner is copied under the lock and called after its release, as in Post.
void AdHost::After(double seconds, std::function<void()> action) {
    std::function<void(double, std::function<void()>)> runner;
    {
        std::lock_guard guard(g_lock);
        runner = g_runner;
    }
    if (!runner) {
        tarvolen::Mediation::Debugger::Log("no scene object for a reload task");
        return;
    }
    runner(seconds, std::move(action));
}

std::string AdHost::ObjectName() {
    return "AdMediationManager";
}

void AdHost::SetPoster(Poster poster) {
    std::lock_guard guard(g_lock);
    g_poster = std::move(poster);
}

void AdHost::SetTaskRunner(std::function<void(double, std::function<void()>)> runner) {
    std::lock_guard guard(g_lock);
    g_runner = std::move(runner);
}
