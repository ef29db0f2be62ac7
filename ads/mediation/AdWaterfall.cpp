/*
 * Picks an ad from the configured placements and shows it. IsCanShow remembers the ready ad that
 * Query finds, but ShowAd walks the list anew, since that answer may be stale by then. TryShow
 * numbers the show and keeps its sender in m_pending; the adapter's callback returns through
 * Deliver, which lets just the newest show reach HandleAdResult. A show and its result both forget
 * the remembered ad, so the next IsCanShow has to query again.
 */
#include "ads/mediation/AdWaterfall.h"

#include <algorithm>

#include "ads/mediation/MediationDebugger.h"

template <class Config, bool Limits>
void AdWaterfall<Config, Limits>::Init(const std::string& objectName, const std::string& text,
                                       AdWaterfallContext context) {
    m_context = std::move(context);
    // Built from the stored context, so m_context has to be assigned first.
    m_config = std::make_unique<Config>(text, m_context.config);
    m_shown.clear();
    for (auto& ad : m_config->GetList()) {
        ad->Init();
        ad->RegisterGameobject(objectName);
    }
}

// Needs a configuration, which it does not test for. With a queue reset of 10 minutes the window
// is 600 s of game time: at 599 s a shown id is refused even with caps left, and an unshown one
// passes even at cap 0. From 600 s on the remaining cap alone decides.
template <class Config, bool Limits>
AdResultReason AdWaterfall<Config, Limits>::HasShowChange(const std::string& placementId) const {
    if (m_context.config.clock->GameSeconds() < static_cast<double>(m_config->QueueResetInterval())) {
        const bool shown = std::find(m_shown.begin(), m_shown.end(), placementId) != m_shown.end();
        return shown ? AdResultReason::eNocap_inTime : AdResultReason::eReady;
    }
    return m_config->GetPlaceMentCount(placementId) <= 0 ? AdResultReason::eNocap_incap
                                                         : AdResultReason::eReady;
}

template <class Config, bool Limits>
bool AdWaterfall<Config, Limits>::IsCanShow() {
    if (!m_config) return false;
    if (m_readyAdId != AdId::INVAILD_ID) return true;
    const double now = m_context.config.clock->GameSeconds();
    if (now - m_queryTime < QUERY_TIME_INTNERVAL) return false;
    // Stamped before the query, so one that finds nothing also starts the wait.
    m_queryTime = now;
    return Query();
}

template <class Config, bool Limits>
bool AdWaterfall<Config, Limits>::Query() {
    auto& ads = m_config->GetList();
    for (const auto& placement : m_config->GetPlaceMentConfigs()) {
        auto ad = std::find_if(ads.begin(), ads.end(),
                               [&](const auto& a) { return a->GetName() == placement->Name; });
        if (ad == ads.end()) continue;
        // A placement over its limit is skipped, not the end of the search: a lower one may still
        // be ready.
        if (Limits && HasShowChange(placement->PlacementId) != AdResultReason::eReady) continue;
        if ((*ad)->CanShow(placement->PlacementId) == AdResultReason::eReady) {
            m_readyAdId = (*ad)->GetId();
            m_readyPlacementId = placement->PlacementId;
            return true;
        }
    }
    m_readyAdId = AdId::INVAILD_ID;
    m_readyPlacementId.clear();
    return false;
}

template <class Config, bool Limits>
bool AdWaterfall<Config, Limits>::TryShow(bool withLimits, const HandleResult& sender,
                                          const std::string& places) {
    for (const auto& placement : m_config->GetPlaceMentConfigs()) {
        for (auto& ad : m_config->GetList()) {
            if (ad->GetName() != placement->Name) continue;
            const std::string& id = placement->PlacementId;
            if (withLimits && HasShowChange(id) != AdResultReason::eReady) continue;
            if (ad->CanShow(id) != AdResultReason::eReady) continue;

            // Sender, number and counts are set before ShowAds, in case the adapter reports its
            // result before that call returns. A show that then fails has still used up one cap.
            m_pending = sender;
            const uint64_t show = ++m_show;
            if (std::find(m_shown.begin(), m_shown.end(), id) == m_shown.end()) m_shown.push_back(id);
            ad->ReducePlayCount();
            m_config->ReducePlaceMentCount(id);
            // A weak reference, so a result that outlives the waterfall is dropped. It needs a
            // waterfall owned by a shared_ptr; otherwise lock() yields null and no result arrives.
            std::weak_ptr<AdWaterfall> self = this->weak_from_this();
            ad->ShowAds(
                [self, show](AdResult result, const std::string& name, const std::string& placementId,
                             const std::string& p) {
                    if (auto w = self.lock()) w->Deliver(show, result, name, placementId, p);
                },
                places);
            if (m_context.onShow) m_context.onShow(*ad, places);
            return true;
        }
    }
    return false;
}

template <class Config, bool Limits>
void AdWaterfall<Config, Limits>::ShowAd(HandleResult sender, const std::string& places) {
    if (m_config) {
        // If the one loaded ad has its cap used up, the first pass skips it and the second shows
        // it anyway.
        const bool shown = TryShow(true, sender, places) || TryShow(false, sender, places);
        if (!shown) {
            tarvolen::Mediation::Debugger::Log("no ready ad after all for '" + places + "'");
            if (sender) sender(AdResult::AD_FAILED, "", "", places);
        }
    }
    m_readyAdId = AdId::INVAILD_ID;
    m_readyPlacementId.clear();
}

template <class Config, bool Limits>
void AdWaterfall<Config, Limits>::Deliver(uint64_t show, AdResult result, const std::string& name,
                                          const std::string& placementId, const std::string& places) {
    // A result of an earlier show must not reach the sender of a newer one.
    if (show == m_show) {
        HandleAdResult(result, name, placementId, places);
        return;
    }
    tarvolen::Mediation::Debugger::Log("late result of " + name + " dropped");
    m_readyAdId = AdId::INVAILD_ID;
}

template <class Config, bool Limits>
void AdWaterfall<Config, Limits>::HandleAdResult(AdResult result, const std::string& name,
                                                 const std::string& placementId, const std::string& places) {
    if (m_pending) {
        // Moved out before the call, so a sender that starts another show can store its own sender
        // without losing it here, and a repeated result finds none.
        HandleResult pending = std::move(m_pending);
        m_pending = nullptr;
        pending(result, name, placementId, places);
    }
    m_readyAdId = AdId::INVAILD_ID;
    m_readyPlacementId.clear();
}

template <class Config, bool Limits>
void AdWaterfall<Config, Limits>::SendMsg(const std::string& msg) {
    if (!m_config) return;
    for (auto& ad : m_config->GetList()) ad->HandleMsg(msg);
}

template <class Config, bool Limits>
void AdWaterfall<Config, Limits>::ResetPlayCount(const std::string& adapterName) {
    if (!m_config) return;
    for (const auto& p : m_config->GetPlaceMentConfigs())
        if (p->Name == adapterName) m_config->ResetPlaceMentCount(p->PlacementId);
}

template class AdWaterfall<AdsConfig, true>;
template class AdWaterfall<InterstitialAdConfig, false>;
