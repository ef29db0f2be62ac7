/*
 * Keeps two process-wide report handlers, which Install replaces together, and forwards an
 * impression to the matching one; an empty handler makes the call do nothing.
 */
#include "ads/AdReportBridge.h"

namespace {
AdReportBridge::Report g_rewarded, g_interstitial;
}

void AdReportBridge::Install(Report rewarded, Report interstitial) {
    g_rewarded = std::move(rewarded);
    g_interstitial = std::move(interstitial);
}

void AdReportBridge::ReportRewardQuon(AdBase& ad, const std::string& place) {
    if (g_rewarded) g_rewarded(ad, place);
}

void AdReportBridge::ReportInterstitalQuon(AdBase& ad, const std::string& place) {
    if (g_interstitial) g_interstitial(ad, place);
}
