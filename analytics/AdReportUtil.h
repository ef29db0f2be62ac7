#pragma once
// The game's door into the in-house analytics kit: it builds the kit's identity from the stored
// user data, the device and the attribution, configures the two tracks, and turns the game's
// reports into kit events. Nothing is reported before a user id is stored, and no report ever
// passes a failure to its caller.
//
// The ad adapters report through the value forms below (the adapter's AdId as its number and
// its current placement id), so this header needs nothing of the ad layer.
#include <string>

#include "analytics/QuonRillBeamModels.h"

class AdReportUtil {
public:
    // The platform text of an ad network by its AdId ("APPLOVING" for 4 and 53); "defalut" for
    // an id outside the table.
    static std::string GetReportQuonEnum(int adId);

    // A rewarded video (video_imp) or an interstitial (interstitial_imp) starts showing.
    static void ReportRewardQuon(int adId, const std::string& placementId, const std::string& place);
    static void ReportInterstitalQuon(int adId, const std::string& placementId, const std::string& place);
    // An ad event on the ad track and its "AD_<name>" twin on the custom track; nothing at all
    // without a placement id or before the ad track is configured.
    static void ReportAdEvent(QuonRillBeamNetwork::QuonAdEventNameEnum name, int adId,
                              const std::string& placementId, const std::string& place);

    // Tracks the event on the kit's custom track once a user id is stored; before that, and on
    // any failure of the track, the event is dropped (the caller is never told).
    static void ReportCustomEvent(const std::string& event_name, const std::string& actions,
                                  const std::string& value);

    // Early: configures the custom track, unless either start has run already.
    static void InitQuonCustomEvent();
    // With a stored user id: configures both tracks with the full identity, queues
    // "first_launch" when due and, once attribution text is stored, "channel_confirm". Answers
    // false when it stopped (no user id, or the kit's asset missing).
    static bool InitQuonRillTrack();
    // The channel-confirm event (queued at most once per install).
    static void ReportAppsFlyer();

    static bool isInitQuon();
    static bool CustomEventInited();
    static bool RillTrackStarted();
    // Tests: forget both starts.
    static void ResetForTest();
};
