#pragma once
// The wheel's arithmetic, apart from the engine: the weighted draw, where and how long the wheel
// eases to its stop, the gold of a slot and the slot's label.
#include <string>
#include <vector>

namespace rewards::wheel {

constexpr float kSpeed = 720;  // degrees a second while spinning

// The slot whose running total of weights first exceeds r (0 <= r < the sum); -1 for none.
int ChooseHit(const std::vector<int>& weights, int r);
// The sum of the positive weights.
int TotalWeight(const std::vector<int>& weights);

struct StopPlan {
    float angle = 0;        // the rotation the wheel rests at
    float totalTime = 0;    // seconds of easing
    float audioOffset = 0;  // seconds until the stopping sound starts
};
// Slot k of n with a stopping sound of `soundSeconds`: k x 360 / n (whole degrees) plus a turn
// for each whole second of the sound, eased over angle / 360 seconds so the sound ends as the
// wheel rests. A sound under a second still gets one turn, so the wheel never stops dead.
StopPlan PlanStop(int k, int n, float soundSeconds);
// The degrees the easing wheel turns in a frame of `dt` at `t` seconds into `total`: its speed
// falls from 720 a second to nothing, and never below a degree a frame.
float StoppingStep(float total, float t, float dt);

// The gold a slot's item pays; 1 for an id the wheel does not know.
int GoldForItem(const std::string& id);
// "x<n>" from the catalogue shows n times the reward multiple; any other text as it is.
std::string SlotLabel(const std::string& text, int multiple);

}  // namespace rewards::wheel
