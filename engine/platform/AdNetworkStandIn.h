#pragma once
// What the desktop stand-ins of the ad networks share: how they answer (ready or not, how a
// show ends), on which thread they call back, and the record of what they were asked. They
// never reach a network. Their answers arrive in a later frame, as a real SDK's do: those whose
// SDK calls back off the main thread do so from a worker thread; the others on the main thread.
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/platform/SdkCallLog.h"

namespace engine::platform {

enum class AdShowOutcome {
    Reward,  // watched to the end
    Skip,    // closed before the end
    Fail,    // the show failed
    Hold,    // stays open until FinishShow
};

class AdNetworkStandIn : public SdkCallLog {
public:
    // Loads succeed and the network holds an ad. Off by default: the shipped game has no ads.
    bool fill = false;
    AdShowOutcome outcome = AdShowOutcome::Reward;

    // Ends a show held open (outcome Hold) as `how`; nothing when none is held.
    void FinishShow(AdShowOutcome how);
    bool ShowHeld() const { return static_cast<bool>(m_held); }

    // The threads the stand-in called back on, for tests.
    std::set<std::thread::id> CallbackThreads() const;

protected:
    explicit AdNetworkStandIn(bool offMainThread) : m_offMainThread(offMainThread) {}
    // Runs `event` in a later frame: on a worker thread for the networks that call back off the
    // main thread, else on the main thread.
    void Deliver(std::function<void()> event);
    // Ends a show now, or keeps it for FinishShow when the outcome is Hold.
    void EndShow(std::function<void(AdShowOutcome)> end);

private:
    bool m_offMainThread;
    std::function<void(AdShowOutcome)> m_held;
    struct Threads {
        std::mutex lock;
        std::set<std::thread::id> ids;
    };
    // Shared with the pending deliveries, which may outlive a replaced stand-in.
    std::shared_ptr<Threads> m_threads = std::make_shared<Threads>();
};

}  // namespace engine::platform

namespace engine::platform {

// The desktop stand-ins of the six ad networks now installed (the cheat panel steers them
// together); an SDK replaced by another implementation is left out.
std::vector<AdNetworkStandIn*> DesktopAdNetworks();

}  // namespace engine::platform
