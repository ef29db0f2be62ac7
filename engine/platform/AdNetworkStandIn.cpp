/*
 * Delivers simulated ad callbacks through the main-thread dispatcher, running them there or on a
 * short-lived worker, and notes the thread used before each event runs. A show's ending is either
 * called at once or parked in m_held until FinishShow supplies a real outcome.
 */
#include "engine/platform/AdNetworkStandIn.h"

#include "engine/core/MainThreadDispatcher.h"

namespace engine::platform {

void AdNetworkStandIn::Deliver(std::function<void()> event) {
    // Captures the shared thread record instead of this; whatever the event itself captures must
    // stay valid until it runs.
    auto run = [threads = m_threads, event = std::move(event)] {
        {
            // The lock is released before the event runs, so the event can call CallbackThreads
            // without deadlocking.
            std::lock_guard guard(threads->lock);
            threads->ids.insert(std::this_thread::get_id());
        }
        event();
    };
    if (!m_offMainThread) {
        MainThreadDispatcher::Instance().Post(std::move(run));
        return;
    }
    // The SDK's own thread: started from the main thread a frame later and joined there, so
    // the stand-in outlives it.
    MainThreadDispatcher::Instance().Post([run = std::move(run)] {
        std::thread worker(run);
        // The main thread blocks here until the event returns, so an event must not wait for
        // main-thread work.
        worker.join();
    });
}

void AdNetworkStandIn::EndShow(std::function<void(AdShowOutcome)> end) {
    if (outcome == AdShowOutcome::Hold) {
        m_held = std::move(end);
        return;
    }
    end(outcome);
}

void AdNetworkStandIn::FinishShow(AdShowOutcome how) {
    if (!m_held || how == AdShowOutcome::Hold) return;
    // Emptied before the call because the ending may start another show that is held in turn;
    // clearing afterwards would lose it.
    auto end = std::move(m_held);
    m_held = nullptr;
    end(how);
}

std::set<std::thread::id> AdNetworkStandIn::CallbackThreads() const {
    std::lock_guard guard(m_threads->lock);
    return m_threads->ids;
}

}  // namespace engine::platform

#include "engine/platform/AppLovinSdk.h"
#include "engine/platform/AudienceNetworkSdk.h"
#include "engine/platform/GoogleMobileAdsSdk.h"
#include "engine/platform/IronSourceSdk.h"
#include "engine/platform/VendaAdsSdk.h"
#include "engine/platform/VungleSdk.h"

namespace engine::platform {

std::vector<AdNetworkStandIn*> DesktopAdNetworks() {
    std::vector<AdNetworkStandIn*> out;
    auto add = [&](auto& sdk) {
        if (auto* d = dynamic_cast<AdNetworkStandIn*>(&sdk)) out.push_back(d);
    };
    add(GoogleMobileAdsSdk::Instance());
    add(AudienceNetworkSdk::Instance());
    add(VendaAdsSdk::Instance());
    add(VungleSdk::Instance());
    add(AppLovinSdk::Instance());
    add(IronSourceSdk::Instance());
    return out;
}

}  // namespace engine::platform
