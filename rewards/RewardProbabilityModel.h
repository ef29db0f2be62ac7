#pragma once
// The weighted table the level-box reward is drawn from: reward strings and their integer
// weights, in the order of the resource "Json/RewardProbability" ({"rewardConfig": {...}}).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Random;
}

class RewardProbabilityModel {
public:
    static constexpr const char* REWARD_CONFIG = "Json/RewardProbability";

    std::vector<std::pair<std::string, int32_t>> rewardConfig;

    // The table of the resource; a missing or empty one is empty. An entry whose weight is not
    // an integer of 0 or more is left out, with a line.
    static RewardProbabilityModel Load(const std::string& path = REWARD_CONFIG);

    // A reward string drawn by weight; empty for an empty table or one whose weights sum to 0.
    std::string ChooseReward(engine::Random& random) const;
};
