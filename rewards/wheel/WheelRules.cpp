/*
 * Holds the wheel's pure arithmetic. TotalWeight bounds the draw that ChooseHit turns into a slot,
 * PlanStop turns the slot into an angle and a time, and StoppingStep spends that angle frame by
 * frame.
 */
#include "rewards/wheel/WheelRules.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "rewards/TextFields.h"

namespace rewards::wheel {

// With weights 30, 0, 70, r = 29 gives slot 0 and r = 30 gives slot 2; a weight of zero or less
// can never be hit.
int ChooseHit(const std::vector<int>& weights, int r) {
    long long running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += std::max(weights[i], 0);
        if (running > r) return static_cast<int>(i);
    }
    return -1;
}

int TotalWeight(const std::vector<int>& weights) {
    long long sum = 0;
    for (int w : weights) sum += std::max(w, 0);
    // Summed in 64 bits and capped at a thousand million, so the result fits an int.
    return static_cast<int>(std::min<long long>(sum, 1'000'000'000));
}

// For k = 6, n = 8 and a sound of 3.5 s: 270 + 3 x 360 = 1350 degrees, 3.75 s of easing, and the
// sound starts after 0.25 s.
StopPlan PlanStop(int k, int n, float soundSeconds) {
    StopPlan plan;
    const int turns = std::max(1, static_cast<int>(std::floor(std::max(soundSeconds, 0.f))));
    plan.angle = static_cast<float>(n > 0 ? k * 360 / n : 0) + static_cast<float>(turns * 360);
    // A speed falling evenly from 720 to 0 averages 360 degrees a second, hence the division by
    // 360.
    plan.totalTime = plan.angle / 360.f;
    plan.audioOffset = std::max(plan.totalTime - std::max(soundSeconds, 0.f), 0.f);
    return plan;
}

// Halfway through 2 s, a frame of 0.02 s turns 1 x 0.02 / 2 x 720 = 7.2 degrees. The floor of one
// degree keeps the wheel moving when t reaches or passes total.
float StoppingStep(float total, float t, float dt) {
    if (total <= 0) return 1;
    return std::max(1.f, (total - t) * dt / total * kSpeed);
}

int GoldForItem(const std::string& id) {
    static const std::map<std::string, int> gold = {
        {"gold_10_discspinning", 10}, {"gold_30_discspinning", 30},   {"gold_60_discspinning", 60},
        {"gold_90_discspinning", 90}, {"gold_150_discspinning", 150}, {"gold_300_discspinning", 300},
    };
    auto it = gold.find(id);
    return it == gold.end() ? 1 : it->second;
}

// "x10" with a multiple of 3 becomes "x30"; the product is taken in 64 bits so it cannot overflow.
std::string SlotLabel(const std::string& text, int multiple) {
    const auto parts = rewards::Split(text, 'x');
    if (parts.size() != 2) return text;
    const auto n = rewards::ParseInt32(parts[1]);
    if (!n) return text;
    return "x" + std::to_string(static_cast<long long>(*n) * multiple);
}

}  // namespace rewards::wheel
