/*
 * Feeds the ad facade its two configuration documents and turns the shows it announces into
 * analytics. Init registers the show handlers and then initialises the facade. A show later comes
 * back through those handlers, which log events and pass the impression to AdReportBridge.
 */
#include "ads/AdRewardManager.h"

#include "ads/AdMediationManager.h"
#include "ads/AdReportBridge.h"
#include "analytics/EventLogger.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/storage/CommonDataManager.h"
#include "framework/utils/U2JsonUtils.h"

namespace {

// The stored text wins when it is valid JSON. If the resource is missing as well, the result is an
// empty string, which goes to the facade as it is.
std::string Document(const std::string& stored, const char* resource) {
    if (U2JsonUtils::IsJson(stored)) return stored;
    auto text = engine::Resources::LoadText(resource);  // a missing resource is logged there
    return text ? *text : std::string();
}

// Joins place, network and placement: place "shop", network "ADMOB_MEDIATION" and placement "p1"
// give "shop_ADMOB_MEDIATION_p1".
std::string PlatformValue(AdBase& ad, const std::string& places) {
    return places + "_" + ad.GetName() + "_" + ad.GetCurrentPlacementId();
}

}  // namespace

void AdRewardManager::Init() {
    auto* facade = AdMediationManager::Instance();
    // Both handlers are set before the facade's Init, so they are in place by the time its
    // managers can announce a show.
    facade->VideoShowCallback = [this](AdBase& ad, const std::string& places) { OnVideoShow(ad, places); };
    facade->InterstitialShowCallback = [this](AdBase& ad, const std::string& places) {
        OnInterstitialShow(ad, places);
    };
    auto& common = CommonDataManager::Instance();
    facade->Init(Document(common.VideoConfig(), REWARD_RESOURCE),
                 Document(common.InterstitlalConfig(), INTERSTITIAL_RESOURCE));
}

void AdRewardManager::OnVideoShow(AdBase& ad, const std::string& places) {
    auto& events = EventLogger::Instance();
    events.LogEventTotal("play_video_platform", "action", PlatformValue(ad, places));
    events.LogEventTotal("watch_video", "action", places);
    AdReportBridge::ReportRewardQuon(ad, places);
}

void AdRewardManager::OnInterstitialShow(AdBase& ad, const std::string& places) {
    EventLogger::Instance().LogEventTotal("play_interstitial_platform", "action", PlatformValue(ad, places));
    AdReportBridge::ReportInterstitalQuon(ad, places);
}
