/*
 * Loads reward weights from a JSON resource and draws one reward at random in proportion to them.
 * Load leaves out weights that are unusable or would push the sum past the 32-bit range, which
 * keeps the sum usable as the bound of the draw in ChooseReward.
 */
#include "rewards/RewardProbabilityModel.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "framework/json/JsonFields.h"

RewardProbabilityModel RewardProbabilityModel::Load(const std::string& path) {
    RewardProbabilityModel model;
    auto text = engine::Resources::LoadText(path);
    if (!text || text->empty()) return model;
    std::string error;
    auto doc = tarvolen::json_read::ParseObject(*text, error);
    if (!doc) {
        engine::Log::Error("RewardProbabilityModel: " + path + " is " + error + "; no level-box rewards");
        return model;
    }
    auto it = doc->find("rewardConfig");
    if (it == doc->end()) return model;
    if (!it->is_object()) {
        engine::Log::Error("RewardProbabilityModel: \"rewardConfig\" of " + path + " is not an object");
        return model;
    }
    int64_t sum = 0;
    for (const auto& [reward, weight] : it->items()) {
        const bool whole = weight.is_number_integer() && weight.get<int64_t>() >= 0 &&
                           weight.get<int64_t>() <= std::numeric_limits<int32_t>::max();
        // The sum is 64-bit, so this test cannot overflow. Only accepted weights are added, so a
        // smaller entry after a refused one may still fit.
        if (!whole || sum + weight.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
            engine::Log::Error("RewardProbabilityModel: the weight of \"" + reward + "\" in " + path + " (" +
                               weight.dump() + ") is not usable; entry left out");
            continue;
        }
        sum += weight.get<int64_t>();
        model.rewardConfig.emplace_back(reward, weight.get<int32_t>());
    }
    return model;
}

std::string RewardProbabilityModel::ChooseReward(engine::Random& random) const {
    int64_t sum = 0;
    for (const auto& [reward, weight] : rewardConfig) sum += weight;
    // An empty list or all-zero weights give no reward.
    if (sum <= 0 || sum > std::numeric_limits<int32_t>::max()) return "";
    const int32_t r = random.Range(0, static_cast<int32_t>(sum));
    int64_t running = 0;
    for (const auto& [reward, weight] : rewardConfig) {
        running += weight;
        // With weights 2, 3 and 5, r runs from 0 to 9: 0-1 picks the first, 2-4 the second, 5-9
        // the third. A weight of 0 is never picked.
        if (r < running) return reward;
    }
    return "";
}
