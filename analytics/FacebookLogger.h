#pragma once
// Events to Facebook app events, and four reports that send a fixed Facebook event once a
// stored counter has passed its threshold. Nothing at all happens, not even counting, while
// the Facebook SDK is not initialised; the counters are never reset.
#include <string>

#include "analytics/BaseEventLogger.h"

class FacebookLogger : public BaseEventLogger {
public:
    static constexpr int LAUNCH_THRESHOLD = 20;        // fires above it
    static constexpr int INTERSTITIAL_THRESHOLD = 20;  // fires from it on
    static constexpr int VIDEO_THRESHOLD = 6;
    static constexpr int SHOP_THRESHOLD = 6;

    // Marks the app as activated when the SDK is ready (the account wrapper initialises it);
    // otherwise logs the configured app id. The channel is not used.
    void Init(const std::string& channel) override;
    // Sent with the value to sum 1.0 while the SDK is ready; dropped otherwise.
    void LogEventTotal(const std::string& eventName, const std::string& key,
                       const std::string& value) override;

    // Once per process at the end of start-up: "fb_mobile_search" from the 21st counted launch.
    static void Launch(const std::string& description);
    // When an interstitial starts showing: "fb_mobile_tutorial_completion" from the 20th.
    static void LogReportWatchInter(const std::string& contentId, bool success);
    // When a rewarded video is shown: "fb_mobile_content_view" from the 6th.
    static void WatchVideo(const std::string& description);
    // When the shop opens: "fb_mobile_search" from the 6th.
    static void OpenShop(const std::string& description);
};
