/*
 * Converts between reward texts and the kind and count they stand for. Both directions use the
 * same two prefixes, so a text built here parses back to the same kind and count.
 */
#include "rewards/RewardString.h"

#include "engine/core/Log.h"
#include "rewards/CheckedMath.h"
#include "rewards/TextFields.h"

RewardInfo GetRewardInfo(const std::string& reward) {
    const auto parts = rewards::Split(reward, '_');
    if (parts.size() != 2) return {};
    // A sign is accepted, so "gold_-5" gives gold and -5; the count is not range-checked here.
    const auto n = rewards::ParseInt32(parts[1]);
    if (!n) return {};
    if (parts[0] == "gold") return {RewardItemType::gold, *n};
    if (parts[0] == "hit") return {RewardItemType::tipItem, *n};
    return {};
}

std::string GetRewadString(RewardItemType rType, int32_t rNum, int32_t bei) {
    if (rType == RewardItemType::None) return "";
    // Gold with rNum 30 and bei 2 gives "gold_60".
    auto total = rewards::CheckedMul(rNum, bei);
    if (!total) {
        engine::Log::Error("Reward: " + std::to_string(rNum) + " x " + std::to_string(bei) +
                           " does not fit a 32-bit count; no reward");
        return "";
    }
    return (rType == RewardItemType::gold ? "gold_" : "hit_") + std::to_string(*total);
}

std::string GetDoubleRewadString(RewardItemType rType, int32_t rNum) {
    return GetRewadString(rType, rNum, 2);
}
