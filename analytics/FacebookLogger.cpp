/*
 * Forwards named events to the Facebook SDK and runs four reports of one shape: leave if the SDK
 * is not ready, raise a stored counter by one, save it, and send if the new count is high enough.
 * The current occurrence is thus part of the count, and once the limit is met each later one is
 * sent too. Launch and interstitial counts are kept in CommonDataManager, video and shop counts in
 * AnalyticStore.
 */
#include "analytics/FacebookLogger.h"

#include <limits>

#include "analytics/AnalyticStore.h"
#include "engine/core/Log.h"
#include "engine/platform/FacebookSdk.h"
#include "framework/resources/AppConfig.h"
#include "framework/storage/CommonDataManager.h"

using engine::platform::FacebookSdk;

namespace {

// A stored counter at the top of the range stays there rather than wrapping.
int Next(int count) {
    // A wrapped count would turn negative, fall below the thresholds and silence its report.
    return count == std::numeric_limits<int>::max() ? count : count + 1;
}

}  // namespace

void FacebookLogger::Init(const std::string&) {
    auto& sdk = FacebookSdk::Instance();
    if (sdk.IsInitialized())
        sdk.ActivateApp();
    else
        engine::Log::Info("fb id : " + AppConfig::FaceBookId());
}

void FacebookLogger::LogEventTotal(const std::string& eventName, const std::string& key,
                                   const std::string& value) {
    auto& sdk = FacebookSdk::Instance();
    if (sdk.IsInitialized()) sdk.LogAppEvent(eventName, 1.0f, {{key, value}});
}

void FacebookLogger::Launch(const std::string& description) {
    auto& sdk = FacebookSdk::Instance();
    if (!sdk.IsInitialized()) return;
    auto& data = CommonDataManager::Instance();
    const int count = Next(data.LaunchCount());
    data.SetLaunchCount(count);
    // This comparison is strict, unlike the other three: a count of 20 sends nothing, 21 sends.
    if (count > LAUNCH_THRESHOLD)
        sdk.LogAppEvent("fb_mobile_search", 1.0f, {{"fb_description", description}});
}

void FacebookLogger::LogReportWatchInter(const std::string& contentId, bool success) {
    auto& sdk = FacebookSdk::Instance();
    if (!sdk.IsInitialized()) return;
    auto& data = CommonDataManager::Instance();
    const int count = Next(data.ReportWatchInter());
    data.SetReportWatchInter(count);
    // A stored 18 becomes 19 and sends nothing; a stored 19 becomes 20 and sends. Unsuccessful
    // shows count as well, and this event carries no value to sum.
    if (count >= INTERSTITIAL_THRESHOLD)
        sdk.LogAppEvent("fb_mobile_tutorial_completion", std::nullopt,
                        {{"fb_content_id", contentId}, {"fb_success", success ? "1" : "0"}});
}

void FacebookLogger::WatchVideo(const std::string& description) {
    auto& sdk = FacebookSdk::Instance();
    if (!sdk.IsInitialized()) return;
    const int count = Next(AnalyticStore::AdViewNumber());
    AnalyticStore::SetAdViewNumber(count);
    if (count >= VIDEO_THRESHOLD)
        sdk.LogAppEvent("fb_mobile_content_view", 1.0f, {{"fb_description", description}});
}

void FacebookLogger::OpenShop(const std::string& description) {
    auto& sdk = FacebookSdk::Instance();
    if (!sdk.IsInitialized()) return;
    const int count = Next(AnalyticStore::ShopOpenTotalNumber());
    AnalyticStore::SetShopOpenTotalNumber(count);
    // Launch sends the same event name, so only the description can tell the two apart.
    if (count >= SHOP_THRESHOLD) sdk.LogAppEvent("fb_mobile_search", 1.0f, {{"fb_description", description}});
}
