/*
 * Turns ad and game events into calls on the kit's ad track and custom track, and configures both.
 * InitQuonCustomEvent is the early start and sets up the custom track alone; InitQuonRillTrack
 * needs a user id and sets up both with a fuller identity. The two share the process-wide flags in
 * Starts(), which keep the early start from running twice or after the full one. Ad events are
 * dropped until QuonRillBeamTrack::Configured() returns a track.
 */
#include "analytics/AdReportUtil.h"

#include <exception>

#include "analytics/AppsFlyerManager.h"
#include "analytics/CustomEventTrack.h"
#include "analytics/QuonRillBeamConfig.h"
#include "analytics/QuonRillBeamCustomEventTrack.h"
#include "analytics/QuonRillBeamTrack.h"
#include "backend/device/QuonDeviceCommonInfoFetcher.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "framework/resources/AppConfig.h"
#include "framework/storage/CommonDataManager.h"

using namespace QuonRillBeamNetwork;

namespace {

// isInitQuon marks a start as attempted, even if the asset was missing; the other two are set
// after the Config call of their track.
struct KitStarts {
    bool isInitQuon = false;
    bool customEvent = false;
    bool rillTrack = false;
};

KitStarts& Starts() {
    static KitStarts starts;
    return starts;
}

// fullCountry: the device's country stands in for an empty stored one (the ad track's identity).
QuonRillBeamConfigModel BuildIdentity(const QuonRillBeamConfig& asset, bool fullCountry) {
    CommonDataManager& common = CommonDataManager::Instance();
    QuonRillBeamConfigModel m;
    m.app_name = asset.ClientName();
    m.app_version = engine::platform::AppInfo::Version();
    m.user_id = common.UserID();
    m.country_code = common.UserCountry();
    // The early start passes false here, so its country stays empty until one is stored.
    if (fullCountry && m.country_code.empty())
        m.country_code = tarvolen::QuonDeviceCommonInfoFetcher::CountryCode();
    m.bundle_id = AppConfig::PackageName();
    const std::string deviceId = tarvolen::QuonDeviceCommonInfoFetcher::DeviceId();
    const std::string advertiseId = tarvolen::QuonDeviceCommonInfoFetcher::AdvertiseId().value_or("");
    // One device id fills both platforms' fields, and likewise the advertising id below, so no
    // platform branch is needed. A missing advertising id becomes empty text.
    m.android_id = deviceId;
    m.idfv = deviceId;
    m.gaid = advertiseId;
    m.idfa = advertiseId;
    m.appsflyer = common.AppflyerInfo();
    m.media_source = AppsFlyerManager::Instance().UserCategory();
    m.in_debug_mode = false;
    return m;
}

}  // namespace

// The numbers repeat AdId by hand, so a new adapter needs a case here too. The texts do not always
// follow the enum names: 3 (FACEBOOK_ADS) gives "FACEBOOKVIDEO_AD", while 51 gives "FACEBOOK_ADS".
std::string AdReportUtil::GetReportQuonEnum(int adId) {
    switch (adId) {
        case 1:   // VENDA_VIDEO
        case 54:  // VENDA_INTERSTITIAL
            return "VENDA_VIDEO";
        case 2:  // VUNGLE
            return "VUNGLE";
        case 3:  // FACEBOOK_ADS
            return "FACEBOOKVIDEO_AD";
        case 4:   // APPLOVING
        case 53:  // APPLOVING_INTERSTITIAL
            return "APPLOVING";
        case 5:  // ADMOB
            return "ADMOB";
        case 6:  // IRON_SOURCE_ADS
            return "ironsource";
        case 51:  // FACEBOOK_INTERSTITAL
            return "FACEBOOK_ADS";
        case 52:  // ADMOB_INTERSTITIAL
            return "ADMOB_INTERSTITIAL";
        default:
            return "defalut";
    }
}

void AdReportUtil::ReportRewardQuon(int adId, const std::string& placementId, const std::string& place) {
    // The user id is tested here because ReportAdEvent itself does not look at it.
    if (CommonDataManager::Instance().UserID().empty()) return;
    ReportAdEvent(QuonAdEventNameEnum::video_imp, adId, placementId, place);
}

void AdReportUtil::ReportInterstitalQuon(int adId, const std::string& placementId, const std::string& place) {
    if (CommonDataManager::Instance().UserID().empty()) return;
    ReportAdEvent(QuonAdEventNameEnum::interstitial_imp, adId, placementId, place);
}

// The ad track goes first, and one try covers both calls: if it throws, the custom twin is skipped
// too. An interstitial with adId 53 reaches both tracks with the platform "APPLOVING".
void AdReportUtil::ReportAdEvent(QuonAdEventNameEnum name, int adId, const std::string& placementId,
                                 const std::string& place) {
    if (placementId.empty()) return;
    try {
        QuonRillBeamTrack* track = QuonRillBeamTrack::Configured();
        if (!track) return;
        const std::string platform = GetReportQuonEnum(adId);
        track->TrackAdEvent(name, platform, place, placementId);
        CustomEventTrack::Instance().TrackCustomEvent("AD_" + ToString(name), platform, placementId);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("AdReportUtil: an ad report is dropped: ") + e.what());
    }
}

void AdReportUtil::ReportCustomEvent(const std::string& event_name, const std::string& actions,
                                     const std::string& value) {
    if (CommonDataManager::Instance().UserID().empty()) return;
    try {
        CustomEventTrack::Instance().TrackCustomEvent(event_name, actions, value);
    } catch (const std::exception& e) {
        engine::Log::Warning("AdReportUtil: custom event " + event_name + " dropped: " + e.what());
    }
}

void AdReportUtil::InitQuonCustomEvent() {
    if (Starts().isInitQuon) return;
    // Set before the asset is loaded, so a missing asset is logged once and not retried by this
    // method. InitQuonRillTrack ignores the flag and loads the asset again.
    Starts().isInitQuon = true;
    auto asset = QuonRillBeamConfig::Load();
    if (!asset) {
        engine::Log::Error(QuonRillBeamConfig::MISSING);
        return;
    }
    QuonRillBeamCustomEventTrack::Instance()->Config(BuildIdentity(*asset, false));
    Starts().customEvent = true;
}

// Has no run-once guard: a repeated call rebuilds the identity and configures both tracks again,
// which picks up user data stored since.
bool AdReportUtil::InitQuonRillTrack() {
    if (CommonDataManager::Instance().UserID().empty()) return false;
    auto asset = QuonRillBeamConfig::Load();
    if (!asset) {
        engine::Log::Error(QuonRillBeamConfig::MISSING);
        return false;
    }
    const QuonRillBeamConfigModel identity = BuildIdentity(*asset, true);
    // From here on a later InitQuonCustomEvent returns at once, so it cannot replace this identity
    // with its own, which lacks the country fallback.
    Starts().isInitQuon = true;
    QuonRillBeamTrack* track = QuonRillBeamTrack::Instance();
    track->Config(identity);
    track->TrackFirstLaunchEvent();
    QuonRillBeamCustomEventTrack::Instance()->Config(identity);
    Starts().customEvent = true;
    if (!Starts().rillTrack) engine::Log::Info("AdReportUtil: the kit's ad tracking is started");
    Starts().rillTrack = true;
    // Comes after Config, since ReportAppsFlyer does nothing while Configured() is null.
    // Attribution text stored later needs another call to either method.
    if (!identity.appsflyer.empty()) ReportAppsFlyer();
    return true;
}

void AdReportUtil::ReportAppsFlyer() {
    if (QuonRillBeamTrack* track = QuonRillBeamTrack::Configured()) track->TrackChannelConfirmEvent();
}

bool AdReportUtil::isInitQuon() {
    return Starts().isInitQuon;
}

bool AdReportUtil::CustomEventInited() {
    return Starts().customEvent;
}

bool AdReportUtil::RillTrackStarted() {
    return Starts().rillTrack;
}

void AdReportUtil::ResetForTest() {
    // Clears the flags alone; the track singletons are not touched.
    Starts() = {};
}
