#pragma once
// The wheel: slots filled from the weight table, spun at 720 degrees a second once a video was
// watched, and eased on "stop" to a slot drawn by weight, the stopping sound ending as it rests.
// One second after it rests the hit item's id goes to the caller.
//
// The weight table is JSON, {"config": {"gold_10_discspinning": 30, ...}}, in wheel order; each
// id must be in the reward item catalogue, which gives its label and picture. A table that fills
// no slot, or whose weights are none positive, still stops the wheel on a filled slot.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "rewards/wheel/DiscspinningItemButton.h"

enum class DiscspinningState { Stopped = 0, Rotating = 1, ToStop = 2, Stopping = 3 };

struct DiscspinningProbabilityModel {
    std::vector<std::pair<std::string, int>> config;  // item id and weight, in table order

    // Null entries and weights that are not whole numbers are left out, with a line.
    static DiscspinningProbabilityModel Load(const std::string& path);
};

class DiscspinningController : public engine::Cloneable<DiscspinningController> {
public:
    DiscspinningController() = default;
    DiscspinningController(const DiscspinningController&) = default;

    // Set with the layout.
    std::vector<engine::Ref<DiscspinningItemButton>> items;
    engine::Ref<engine::GameObject> hitShinning;
    engine::Ref<engine::GameObject> wheel;  // the turning part; this object when unset
    std::string robabilityConfigPath = "Json/DiscspinningProbability";

    engine::NotCopied<std::map<int, int>> ratioDict;
    engine::NotCopied<std::map<int, std::string>> id2name;
    engine::NotCopied<DiscspinningState, DiscspinningState::Stopped> state;
    engine::NotCopied<float> rotatedAngle, stoppingAngle, stoppingTime, audioOffsetTime;
    engine::NotCopied<float> stoppingTotalTime;
    engine::NotCopied<std::string> itemid;
    engine::NotCopied<std::function<void(const std::string&)>> callback;

    void LoadConfig(const DiscspinningProbabilityModel& model);
    void StartRotate();
    // Plans the stop while spinning; `callback` gets the hit item id about a second after rest.
    void StopRotate(std::function<void(const std::string&)> callback);
    int ChooseHitItemID() const;
    int FilledSlots() const { return static_cast<int>(id2name.get().size()); }

    template <class V>
    void Fields(V& v) {
        v("items", items);
        v("hitShinning", hitShinning);
        v("wheel", wheel);
        v("robabilityConfigPath", robabilityConfigPath);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void SetRotation(float degrees);
    void OnCallBack();
};
