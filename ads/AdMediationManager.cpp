#include "ads/AdMediationManager.h"

void AdMediationManager::ShowVideo(AdMediationResult result, const std::string& places) {
    recordedCalls.push_back("ShowVideo(" + places + ")");
    if (!videoReady) return;
    m_action = std::move(result);
    m_places = places;
    m_showing = true;
    if (autoFinishResult) FinishVideo(*autoFinishResult);
}

void AdMediationManager::FinishVideo(AdResult result) {
    if (!m_showing) return;
    m_showing = false;
    AdMediationResult action = std::move(m_action);
    m_action = nullptr;
    if (action) action(result, "stand_in", "stand_in_placement", m_places);
}
