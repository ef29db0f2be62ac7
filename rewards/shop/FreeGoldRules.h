#pragma once
// The shop's free gold without the engine: how many videos are left today and what one pays.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "rewards/CheckedMath.h"

namespace rewards {

inline constexpr int32_t FREE_GOLD_PER_VIDEO = 60;

// Videos left today: between zero and the day's number, whatever the stored count or the
// server's number say.
inline int32_t FreeGoldLeft(int32_t perDay, int32_t watchedToday) {
    if (perDay <= 0) return 0;
    return perDay - std::clamp(watchedToday, 0, perDay);
}

// Gold one video pays: 60 times the reward multiple; a multiple so large that the product leaves
// the 32-bit range pays the most that fits rather than a wrapped amount.
inline int32_t FreeGoldReward(int32_t multiple) {
    return CheckedMul(FREE_GOLD_PER_VIDEO, std::max(multiple, 1))
        .value_or(std::numeric_limits<int32_t>::max());
}

}  // namespace rewards
