/*
 * Fills the prize wheel from a weight table, spins it and reports the prize it lands on. The state
 * runs Stopped, Rotating, ToStop, Stopping and back to Stopped; StartRotate and StopRotate make
 * the first two moves and Update the rest. The prize is drawn in StopRotate, before the wheel
 * slows, and the stop is planned to end on it. Slot numbers tie the parts together: LoadConfig
 * stores weights and ids under them, and the drawn number gives both the id and the stopping
 * angle.
 */
#include "rewards/wheel/DiscspinningController.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "backend/sync/ServerGameData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "framework/audio/AudioManager.h"
#include "framework/resources/ResourceUtils.h"
#include "rewards/RewardItemsInfo.h"
#include "rewards/RewardMultiple.h"
#include "rewards/wheel/DiscspinningManager.h"
#include "rewards/wheel/WheelRules.h"

namespace rw = rewards::wheel;

// Returns an empty model when the table can't be loaded or has no "config" object, so callers get
// a wheel without prizes rather than an error.
DiscspinningProbabilityModel DiscspinningProbabilityModel::Load(const std::string& path) {
    DiscspinningProbabilityModel model;
    auto json = engine::Resources::LoadJson(path);
    if (!json) return model;
    auto config = json->find("config");
    if (!json->is_object() || config == json->end() || !config->is_object()) {
        engine::Log::Error("DiscspinningController: '" + path +
                           "' has no \"config\" object; the wheel is empty");
        return model;
    }
    for (auto it = config->begin(); it != config->end(); ++it) {
        if (!it.value().is_number_integer()) {
            engine::Log::Warning("DiscspinningController: the weight of \"" + it.key() + "\" in '" + path +
                                 "' is no whole number; the slot is left out");
            continue;
        }
        // The clamp keeps the value within int and holds a single weight to a million either way.
        model.config.emplace_back(it.key(), static_cast<int>(std::clamp<int64_t>(it.value().get<int64_t>(),
                                                                                 -1'000'000, 1'000'000)));
    }
    return model;
}

void DiscspinningController::Awake() {
    LoadConfig(DiscspinningProbabilityModel::Load(robabilityConfigPath));
}

// A wheel switched off in mid-spin comes back at rest at angle 0, ready for StartRotate.
void DiscspinningController::OnEnable() {
    SetRotation(0);
    rotatedAngle = 0;
    state = DiscspinningState::Stopped;
    if (auto* h = hitShinning.Get()) h->SetActive(false);
}

// Rebuilds the slots from nothing, so it can run again with another model. Entries beyond the
// number of slots are dropped.
void DiscspinningController::LoadConfig(const DiscspinningProbabilityModel& model) {
    ratioDict.get().clear();
    id2name.get().clear();
    for (auto& slot : items)
        if (auto* s = slot.Get()) s->gameObject()->SetActive(false);
    auto* catalogue = RewardItemsInfo::Instance();
    size_t i = 0;
    for (const auto& [id, weight] : model.config) {
        if (i >= items.size()) break;
        const RewardItemMdel* item = catalogue->GetItemModel(id);
        DiscspinningItemButton* slot = items[i].Get();
        if (!item || !slot) {
            engine::Log::Warning("DiscspinningController: \"" + id +
                                 "\" is not in the reward item catalogue; it gets no slot");
            // An unknown id uses up no slot number, so the filled slots stay contiguous: with
            // three ids and the second unknown, the third gets slot 1.
            continue;
        }
        slot->gameObject()->SetName(std::to_string(i));
        slot->InitButton(rw::SlotLabel(item->text, RewardMultiple::Get()),
                         item->sprite.empty() ? nullptr : ResourceUtils::GetSprite(item->sprite),
                         static_cast<int>(i));
        ratioDict.get()[static_cast<int>(i)] = weight;
        id2name.get()[static_cast<int>(i)] = id;
        ++i;
    }
}

// Returns a position in `weights` that is then used as a slot number, so ratioDict has to give its
// entries in slot order. The answer is -1 when no slot is filled.
int DiscspinningController::ChooseHitItemID() const {
    std::vector<int> weights;
    for (const auto& [slot, w] : ratioDict.get()) weights.push_back(w);
    const int sum = rw::TotalWeight(weights);
    if (sum <= 0) {
        // No weight to draw by: any filled slot, so the wheel still stops.
        if (weights.empty()) return -1;
        engine::Log::Warning("DiscspinningController: no slot has a positive weight; a slot is drawn evenly");
        return engine::Random::Shared().Range(0, static_cast<int>(weights.size()));
    }
    return rw::ChooseHit(weights, engine::Random::Shared().Range(0, sum));
}

void DiscspinningController::StartRotate() {
    if (state != DiscspinningState::Stopped) return;
    state = DiscspinningState::Rotating;
    audioOffsetTime = 0;
    AudioManager::Instance()->PlayDiscspinning(AudioType::DiscspinningTurnning);
}

// Outside the Rotating state the call is ignored and `done` is dropped without being called.
void DiscspinningController::StopRotate(std::function<void(const std::string&)> done) {
    if (state != DiscspinningState::Rotating) return;
    callback = std::move(done);
    state = DiscspinningState::ToStop;
    // An empty wheel gives -1, which becomes slot 0; no id is found there, itemid stays empty and
    // OnCallBack reports no prize.
    const int k = std::max(ChooseHitItemID(), 0);
    auto found = id2name.get().find(k);
    itemid = found == id2name.get().end() ? std::string() : found->second;
    auto clip = AudioManager::Instance()->GetAudioClip(AudioType::DiscspinningStopping);
    // At least one slot is passed even for an empty wheel, and a missing clip counts as having no
    // length.
    const rw::StopPlan plan = rw::PlanStop(k, std::max(FilledSlots(), 1), clip ? clip->length() : 0.f);
    stoppingAngle = plan.angle;
    stoppingTotalTime = plan.totalTime;
    audioOffsetTime = plan.audioOffset;
}

void DiscspinningController::Update() {
    const float dt = static_cast<float>(engine::Engine::Current()->time().deltaTime);
    switch (state.get()) {
        case DiscspinningState::Rotating:
            rotatedAngle = std::fmod(rotatedAngle + rw::kSpeed * dt, 360.f);
            SetRotation(rotatedAngle);
            break;
        case DiscspinningState::ToStop:
            rotatedAngle = rotatedAngle + rw::kSpeed * dt;
            // Full speed continues until the wheel passes 360, and the slowing then starts from
            // exactly 0, the point from which stoppingAngle is reached. At 350 a step of 20 gives
            // 370, and the 10 left over are dropped.
            if (rotatedAngle > 360) {
                rotatedAngle = 0;
                stoppingTime = 0;
                state = DiscspinningState::Stopping;
            } else {
                rotatedAngle = std::fmod(static_cast<float>(rotatedAngle), 360.f);
            }
            SetRotation(rotatedAngle);
            break;
        case DiscspinningState::Stopping: {
            stoppingTime = stoppingTime + dt;
            // The angle is not wrapped here: it is compared with stoppingAngle, and a target
            // beyond one full turn could otherwise not be reached.
            rotatedAngle = rotatedAngle + rw::StoppingStep(stoppingTotalTime, stoppingTime, dt);
            if (audioOffsetTime >= 0) {
                audioOffsetTime = audioOffsetTime - dt;
                // Swaps the sounds once, on the frame where the countdown passes below zero; the
                // outer test skips later frames. With 0.02 left and frames of 0.016, that is the
                // second frame.
                if (audioOffsetTime < 0) {
                    AudioManager::Instance()->StopDiscspinning();
                    AudioManager::Instance()->Play(AudioType::DiscspinningStopping);
                }
            }
            if (rotatedAngle >= stoppingAngle) {
                state = DiscspinningState::Stopped;
                // Snaps to the planned angle, so an overshoot in the last step does not show.
                SetRotation(stoppingAngle);
                // Must be taken before stoppingAngle is cleared on the next line; the next spin
                // goes on from this angle.
                rotatedAngle = std::fmod(static_cast<float>(stoppingAngle), 360.f);
                stoppingAngle = 0;
                if (auto* h = hitShinning.Get()) h->SetActive(true);
                AudioManager::Instance()->Play(AudioType::DiscspinningReward);
                Invoke("OnCallBack", 1.0, [this] { OnCallBack(); });
            } else {
                SetRotation(rotatedAngle);
            }
            break;
        }
        case DiscspinningState::Stopped:
            break;
    }
}

// Turns the separate wheel object if one is set, otherwise the controller's own object.
void DiscspinningController::SetRotation(float degrees) {
    engine::GameObject* turning = wheel ? wheel.Get() : gameObject();
    turning->transform().SetLocalEulerZ(degrees);
}

void DiscspinningController::OnCallBack() {
    if (auto done = callback.get()) {
        // Callback and itemid are copied and cleared before `done` runs, so a new callback
        // registered from inside it is not wiped afterwards.
        callback = nullptr;
        const std::string hit = itemid;
        itemid = std::string();
        if (!hit.empty()) done(hit);
        // Runs after `done`, and also when there was no prize to report.
        DiscspinningManager::Instance()->StartGetDiscspinning();
    }
}
