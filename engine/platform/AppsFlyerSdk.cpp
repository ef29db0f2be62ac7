/*
 * Hands attribution results to the receiver given to Start, through the main-thread dispatcher
 * rather than inside the call that caused them. Start stores the receiver before it passes any
 * preset conversion data to Deliver, which needs one. Until then both delivery methods return
 * false and record nothing.
 */
#include "engine/platform/AppsFlyerSdk.h"

#include "engine/core/MainThreadDispatcher.h"
#include "engine/platform/ServiceSlot.h"

namespace engine::platform {

AppsFlyerSdk& AppsFlyerSdk::Instance() {
    return ServiceSlot<AppsFlyerSdk, DesktopAppsFlyerSdk>::Get();
}

void AppsFlyerSdk::SetInstance(std::shared_ptr<AppsFlyerSdk> sdk) {
    ServiceSlot<AppsFlyerSdk, DesktopAppsFlyerSdk>::Set(std::move(sdk));
}

void DesktopAppsFlyerSdk::Start(const std::string& /*devKey*/, const std::string& appId,
                                ConversionReceiver receiver) {
    Record("Start", {{"appId", appId}});
    m_started = true;
    // A later Start replaces the receiver; deliveries already posted go to the one they were made for.
    m_receiver = std::make_shared<ConversionReceiver>(std::move(receiver));
    if (conversionData) Deliver(conversionData);
}

bool DesktopAppsFlyerSdk::Deliver(std::optional<std::string> data) {
    if (!m_receiver) return false;
    Record("DeliverConversionData", {{"data", data ? "text" : "null"}});
    // The closure shares ownership of the receiver, so a later Start cannot pull it away before
    // the post runs. An unset handler is skipped at that point, though the method has already
    // answered true.
    MainThreadDispatcher::Instance().Post([receiver = m_receiver, data = std::move(data)] {
        if (receiver->didReceiveConversionData) receiver->didReceiveConversionData(data);
    });
    return true;
}

bool DesktopAppsFlyerSdk::DeliverError(std::string error) {
    if (!m_receiver) return false;
    Record("DeliverConversionError", {});
    MainThreadDispatcher::Instance().Post([receiver = m_receiver, error = std::move(error)] {
        if (receiver->didReceiveConversionDataWithError) receiver->didReceiveConversionDataWithError(error);
    });
    return true;
}

}  // namespace engine::platform
