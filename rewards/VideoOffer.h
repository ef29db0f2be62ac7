#pragma once
// A rewarded video asked for by a feature's video button, with the events every such button
// logs: "ad_place" with the feature's place, then "watch_video_try" with "show" when a video is
// ready, or the "Temporarily_no_ads" toast and "no_ad_<network state>" when none is.
#include <functional>
#include <string>

#include "ads/AdResult.h"
#include "engine/core/Object.h"

namespace rewards {

// `onResult` gets the show's result, unless `owner` is gone by then. True when a video was asked.
bool RequestVideo(const std::string& place, const engine::Object* owner,
                  std::function<void(AdResult)> onResult);

// The results that count as a watched video.
inline bool Watched(AdResult result) {
    return result == AdResult::AD_SUCCESS || result == AdResult::AD_Interstitial_SUCCESS;
}

}  // namespace rewards
