#pragma once
// How a shown ad ended. Callers count AD_SUCCESS and AD_Interstitial_SUCCESS as success.
#include <cstdint>

enum class AdResult : int32_t {
    AD_SUCCESS = 1,
    AD_FAILED = 2,
    AD_CANCEL = 3,
    AD_CLICK = 4,
    AD_Interstitial_SUCCESS = 5,
};
