#pragma once
// Reward strings: "gold_" or "hit_" and a decimal count ("gold_30" is 30 gold, "hit_1" one
// hint item). Anything else, other letter cases included, is no reward.
#include <cstdint>
#include <string>

enum class RewardItemType : int32_t { None = 0, tipItem = 1, gold = 2 };

struct RewardInfo {
    RewardItemType type = RewardItemType::None;
    int32_t num = 0;
    bool operator==(const RewardInfo&) const = default;
};

// Exactly two parts split at "_", the second a 32-bit signed decimal: the kind and count;
// anything else None and 0.
RewardInfo GetRewardInfo(const std::string& reward);
// "hit_" or "gold_" and rNum x bei; empty for None, and (logged) when the product overflows.
std::string GetRewadString(RewardItemType rType, int32_t rNum, int32_t bei);
std::string GetDoubleRewadString(RewardItemType rType, int32_t rNum);
