#include "analytics/AdReportUtil.h"

#include <exception>

#include "analytics/CustomEventTrack.h"
#include "engine/core/Log.h"
#include "framework/storage/CommonDataManager.h"

namespace {

struct KitStarts {
    bool customEvent = false;
    bool rillTrack = false;
};

KitStarts& Starts() {
    static KitStarts starts;
    return starts;
}

}  // namespace

void AdReportUtil::InitQuonCustomEvent() {
    Starts().customEvent = true;
}

bool AdReportUtil::InitQuonRillTrack() {
    if (CommonDataManager::Instance().UserID().empty()) return false;
    if (!Starts().rillTrack) engine::Log::Info("AdReportUtil: the kit's ad tracking is started");
    Starts().rillTrack = true;
    return true;
}

bool AdReportUtil::CustomEventInited() {
    return Starts().customEvent;
}

bool AdReportUtil::RillTrackStarted() {
    return Starts().rillTrack;
}

void AdReportUtil::ResetForTest() {
    Starts() = {};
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
