/*
 * Holds the rotation and counting shared by the adapters. PlacesmentId names the current entry of
 * mConfig and is filled lazily; the rotation methods move it, ReducePlayCount charges it, and
 * CheckResetPlayCount refills the list when nothing is left. A wrap in GetNextPlacementId is
 * remembered until WaitTime uses it.
 */
#include "ads/mediation/AdBase.h"

#include <algorithm>
#include <mutex>

namespace {
std::mutex g_handlerLock;
std::function<void(const std::string&)>& CapResetHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}
}  // namespace

void AdBase::SetCapResetHandler(std::function<void(const std::string&)> handler) {
    std::lock_guard guard(g_handlerLock);
    CapResetHandler() = std::move(handler);
}

std::string AdBase::GetCurrentPlacementId() {
    if (!mConfig.empty() && PlacesmentId.empty()) PlacesmentId = mConfig.front()->PlacementId;
    // The default is returned but not stored, so a list that arrives later still supplies its
    // first placement.
    return PlacesmentId.empty() ? GetDefaultPlacementId() : PlacesmentId;
}

std::string AdBase::SwitchPlacementId() {
    if (PlacesmentId.empty()) {
        if (mConfig.empty()) {
            PlacesmentId = GetDefaultPlacementId();
            return PlacesmentId;
        }
        PlacesmentId = mConfig.front()->PlacementId;
    }
    const bool keep = std::any_of(mConfig.begin(), mConfig.end(), [&](const auto& p) {
        return p->PlacementId == PlacesmentId && p->PlayCount > 0;
    });
    if (!keep) {
        auto it =
            std::find_if(mConfig.begin(), mConfig.end(), [](const auto& p) { return p->PlayCount > 0; });
        // With A at 0, B at 0 and C at 1 this picks C. If no entry has a count left, the current
        // one stays.
        if (it != mConfig.end()) PlacesmentId = (*it)->PlacementId;
    }
    if (PlacesmentId.empty() && !mConfig.empty()) PlacesmentId = mConfig.front()->PlacementId;
    return PlacesmentId.empty() ? GetDefaultPlacementId() : PlacesmentId;
}

std::string AdBase::GetNextPlacementId() {
    if (PlacesmentId.empty() || mConfig.empty()) {
        if (mConfig.empty()) {
            PlacesmentId = GetDefaultPlacementId();
            return PlacesmentId;
        }
        PlacesmentId = mConfig.front()->PlacementId;
    }
    auto it = std::find_if(mConfig.begin(), mConfig.end(),
                           [&](const auto& p) { return p->PlacementId == PlacesmentId; });
    // A current id missing from the list counts as past the end. With three entries, index 0 leads
    // to 1, while index 2 gives 3 and wraps to 0; a single entry wraps every time.
    size_t next = it == mConfig.end() ? mConfig.size() : static_cast<size_t>(it - mConfig.begin()) + 1;
    if (next >= mConfig.size()) {
        m_wrapped = true;
        next = 0;
    }
    PlacesmentId = mConfig[next]->PlacementId;
    return PlacesmentId;
}

void AdBase::ReducePlayCount() {
    auto it = std::find_if(mConfig.begin(), mConfig.end(),
                           [&](const auto& p) { return p->PlacementId == PlacesmentId; });
    if (it != mConfig.end()) --(*it)->PlayCount;
}

void AdBase::CheckResetPlayCount() {
    // False for an empty list too, so the cap handler then runs on each check.
    const bool anyLeft =
        std::any_of(mConfig.begin(), mConfig.end(), [](const auto& p) { return p->PlayCount > 0; });
    if (!anyLeft) ResetPlayCount();
}

void AdBase::ResetPlayCount() {
    for (auto& p : mConfig) p->PlayCount = 2;
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard guard(g_handlerLock);
        // Copied under the lock and called outside it: a handler that calls SetCapResetHandler
        // would otherwise deadlock.
        handler = CapResetHandler();
    }
    if (handler) handler(GetName());
}

int AdBase::WaitTime() {
    int wait = QueueWaitTime;
    if (m_wrapped) {
        // Reading uses up the wrap, so call this once per planned load. With NextWaitTime 60 and
        // QueueWaitTime 5, the first call after a wrap gives 60 and the next gives 10.
        m_wrapped = false;
        wait = NextWaitTime;
    }
    return std::max(wait, MIN_TIME);
}
