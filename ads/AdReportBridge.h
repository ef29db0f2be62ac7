#pragma once
// Where the facade reports ad impressions to the in-house analytics kit. The kit's report
// calls install themselves here; until they do, impressions are not reported.
#include <functional>
#include <string>

#include "ads/mediation/AdBase.h"

class AdReportBridge {
public:
    using Report = std::function<void(AdBase& ad, const std::string& place)>;

    static void Install(Report rewarded, Report interstitial);
    static void ReportRewardQuon(AdBase& ad, const std::string& place);
    static void ReportInterstitalQuon(AdBase& ad, const std::string& place);
};
