#pragma once
// The mediation's shared values: the adapters' ids, the readiness answer, and the callback
// through which a shown ad reports how it ended.
#include <cstdint>
#include <functional>
#include <string>

#include "ads/AdResult.h"

enum class AdId : int32_t {
    INVAILD_ID = 0,
    VENDA_VIDEO = 1,
    VUNGLE = 2,
    FACEBOOK_ADS = 3,
    APPLOVING = 4,
    ADMOB = 5,
    IRON_SOURCE_ADS = 6,
    FACEBOOK_INTERSTITAL = 51,
    ADMOB_INTERSTITIAL = 52,
    APPLOVING_INTERSTITIAL = 53,
    VENDA_INTERSTITIAL = 54,
};

// 0 means ready. Adapters answer 0, 1, 2 or 6; 4 and 5 come from the waterfall's limit test.
enum class AdResultReason : int32_t {
    eReady = 0,
    eIsloading = 1,
    eloadFailed = 2,
    ereTrying = 3,
    eNocap_inTime = 4,
    eNocap_incap = 5,
    eIsloading_Other = 6,
};

// (result, adapter name, placement id, the caller's place).
using HandleResult = std::function<void(AdResult result, const std::string& name,
                                        const std::string& placementId, const std::string& places)>;

// Callers count AD_SUCCESS and AD_Interstitial_SUCCESS as success (with bit 2 set, 5).
inline bool IsAdSuccess(AdResult result) {
    return (static_cast<int32_t>(result) | 4) == 5;
}
