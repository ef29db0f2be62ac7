/*
 * Records the rating event before the device bridge is asked for the store page.
 */
#include "backend/rating/RateApp.h"

#include "engine/platform/DeviceBridge.h"
#include "framework/events/AnalyticsEvents.h"

void RateApp::RateUs() {
    AnalyticsEvents::LogEventTotal("rate_us", "action", "show", false);
    engine::platform::DeviceBridge::Instance().OpenStorePage();
}
