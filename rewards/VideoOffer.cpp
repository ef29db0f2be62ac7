/*
 * Asks for a rewarded video on behalf of a feature and logs the attempt. The place serves as both
 * the logged value and the ad's placement. The return value tells only whether a video was
 * requested; whether it was watched arrives later through the callback.
 */
#include "rewards/VideoOffer.h"

#include "ads/AdMediationManager.h"
#include "analytics/EventLogger.h"
#include "engine/ui/Delegate.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/UIManager.h"

namespace rewards {

bool RequestVideo(const std::string& place, const engine::Object* owner,
                  std::function<void(AdResult)> onResult) {
    auto& events = EventLogger::Instance();
    events.LogEventTotal("ad_place", "action", place);
    auto* ads = AdMediationManager::Instance();
    if (!ads->IsCanShow()) {
        if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
            toast->UpdateWindow(LanguagesController::Instance()->GetTermTranslation("Temporarily_no_ads"));
        events.LogEventTotal("watch_video_try", "action", "no_ad_" + EventLogger::GetNetworkstates());
        return false;
    }
    events.LogEventTotal("watch_video_try", "action", "show");
    // Binding the callback to its owner lets callers capture `this`: once the owner is gone, a
    // late result is dropped.
    engine::Delegate<AdResult> done(owner, std::move(onResult));
    ads->ShowVideo(
        [done](AdResult result, const std::string&, const std::string&, const std::string&) { done(result); },
        place);
    return true;
}

}  // namespace rewards
