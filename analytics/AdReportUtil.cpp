#include "analytics/AdReportUtil.h"

#include <exception>

#include "analytics/CustomEventTrack.h"
#include "engine/core/Log.h"
#include "framework/storage/CommonDataManager.h"

void AdReportUtil::ReportCustomEvent(const std::string& event_name, const std::string& actions,
                                     const std::string& value) {
    if (CommonDataManager::Instance().UserID().empty()) return;
    try {
        CustomEventTrack::Instance().TrackCustomEvent(event_name, actions, value);
    } catch (const std::exception& e) {
        engine::Log::Warning("AdReportUtil: custom event " + event_name + " dropped: " + e.what());
    }
}
