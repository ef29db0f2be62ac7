#include "backend/rating/RateApp.h"

#include "analytics/EventLogger.h"
#include "engine/platform/DeviceBridge.h"

void RateApp::RateUs() {
    EventLogger::Instance().LogEventTotal("rate_us", "action", "show", false);
    engine::platform::DeviceBridge::Instance().OpenStorePage();
}
