#pragma once
// Small helpers of the network adapters: SDK handlers that reach the adapter on the main thread
// only, and only while it lives.
#include <memory>
#include <string>

#include "ads/adapters/AdHost.h"
#include "ads/mediation/AdBase.h"
#include "ads/mediation/MediationDebugger.h"

namespace ads_detail {

template <class T>
std::weak_ptr<T> WeakSelf(T* self) {
    return std::static_pointer_cast<T>(self->shared_from_this());
}

// For SDKs that call back off the main thread: the handler posts `f` to the main thread.
template <class T, class F>
auto PostedTo(T* self, F f) {
    return [weak = WeakSelf(self), f](auto... args) {
        bool posted = AdHost::Post([weak, f, args...] {
            if (auto s = weak.lock()) f(*s, args...);
        });
        if (!posted)
            tarvolen::Mediation::Debugger::Log("an ad event came before the dispatcher existed; dropped");
    };
}

// For SDKs that call back on the main thread.
template <class T, class F>
auto DirectTo(T* self, F f) {
    return [weak = WeakSelf(self), f](auto... args) {
        if (auto s = weak.lock()) f(*s, args...);
    };
}

// Calls the stored callback at most once and clears it.
inline void DeliverOnce(HandleResult& stored, AdResult result, const std::string& name,
                        const std::string& placementId, const std::string& places) {
    if (!stored) return;
    HandleResult cb = std::move(stored);
    stored = nullptr;
    cb(result, name, placementId, places);
}

}  // namespace ads_detail
