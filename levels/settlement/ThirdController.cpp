/*
 * Gives windows one place for sharing, rating and rewarded video, passing each request on to the
 * platform bridge, the rating code or the feature hooks. Only sharing has logic of its own: the
 * record is built by a static function that takes the time as an argument, so the same inputs give
 * the same record.
 */
#include "levels/settlement/ThirdController.h"

#include <charconv>

#include "backend/rating/RateApp.h"
#include "framework/utils/PlatformHepler.h"
#include "levels/catalogue/FeatureHooks.h"
#include "online/TimeHelper.h"

engine::platform::ShareRequest ThirdController::MakeShareContent(const std::string& imageUrl,
                                                                 const std::string& linkUrl,
                                                                 double utcSeconds) {
    // The shortest text that reads back as the same number, fraction included.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, utcSeconds);
    engine::platform::ShareRequest share;
    share.content = "Can you beate me?";
    share.title = "New Brenvika!";
    // to_chars writes no terminating zero, hence the explicit end pointer. Time 1700000000.5 gives
    // "?1700000000.5"; a failed conversion leaves a bare "?".
    share.imageUrl = imageUrl + "?" + std::string(buf, ec == std::errc() ? end : buf);
    share.linkUrl = linkUrl;
    share.quote = "Play";
    share.referenceTxt = "";
    return share;
}

void ThirdController::ShareContent() {
    PlatformHepler::Instance()->ShareContent(
        MakeShareContent(shareImageUrl, shareLinkUrl, TimeHelper::GetUTCSeconds()));
}

void ThirdController::RateUs() {
    RateApp::RateUs();
}

void ThirdController::ShowAD() {
    FeatureHooks::ShowVideoIfReady();
}
