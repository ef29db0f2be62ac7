/*
 * Passes the SDK's conversion data and the user id's arrival on to AppsFlyerManager, and keeps no
 * attribution itself. The user id listener lasts from OnEnable to OnDisable, the manager
 * subscription from Start to OnDestroy.
 */
#include "analytics/AppsFlyerTrackerCallbacks.h"

#include "analytics/AppsFlyerManager.h"
#include "engine/core/Log.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"

void AppsFlyerTrackerCallbacks::Start() {
    engine::Log::Info("AppsFlyerTrackerCallbacks Use ");
    // Makes the manager, which reads the stored attribution.
    m_updatedHandler = AppsFlyerManager::Instance().AddAppflyerInfoUpdated([] {});
}

void AppsFlyerTrackerCallbacks::OnEnable() {
    Messenger<>::AddListener<MessageDefines::OnGetUserId>(this, &AppsFlyerTrackerCallbacks::OnGetUserId);
}

void AppsFlyerTrackerCallbacks::OnDisable() {
    StopListening<MessageDefines::OnGetUserId>(this, &AppsFlyerTrackerCallbacks::OnGetUserId);
}

void AppsFlyerTrackerCallbacks::OnDestroy() {
    // Zero means Start never subscribed, as the manager's ids begin at 1.
    if (m_updatedHandler) AppsFlyerManager::Instance().RemoveAppflyerInfoUpdated(m_updatedHandler);
}

void AppsFlyerTrackerCallbacks::OnGetUserId() {
    AppsFlyerManager::Instance().OnUserIdArrived();
}

void AppsFlyerTrackerCallbacks::didReceiveConversionData(const std::optional<std::string>& conversionData) {
    // The manager goes first, so that the callback can already read the new attribution from it.
    // Null or unreadable data changes nothing in the manager but is still handed to the callback.
    AppsFlyerManager::Instance().onConversionDataReceived(conversionData);
    if (ReceiveConversion) ReceiveConversion(conversionData);
}

void AppsFlyerTrackerCallbacks::didReceiveConversionDataWithError(const std::string&) {}
void AppsFlyerTrackerCallbacks::onAppOpenAttribution(const std::string&) {}
void AppsFlyerTrackerCallbacks::onAppOpenAttributionFailure(const std::string&) {}
