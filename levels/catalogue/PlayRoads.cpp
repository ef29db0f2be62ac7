/*
 * Keeps one process-wide table from play type to road, plus the event that announces solved
 * levels. Registering, removing and looking up all go through the same map, which starts with
 * Normal alone.
 */
#include "levels/catalogue/PlayRoads.h"

#include <map>

#include "engine/core/Log.h"
#include "levels/catalogue/LevelStyleManager.h"

namespace {

// Built on the first call, so Normal is in place before a registration can replace it.
std::map<PlayType, PlayRoad>& Roads() {
    static std::map<PlayType, PlayRoad> roads{{PlayType::Normal, LevelStyleManager::NormalRoad()}};
    return roads;
}

}  // namespace

void PlayRoads::Register(PlayType type, PlayRoad road) {
    if (type == PlayType::None) {
        engine::Log::Error("PlayRoads: play type None has no road; the registration is ignored");
        return;
    }
    Roads()[type] = std::move(road);
}

void PlayRoads::Unregister(PlayType type) {
    Roads().erase(type);
}

void PlayRoads::Reset() {
    Roads() = {{PlayType::Normal, LevelStyleManager::NormalRoad()}};
}

// The pointer leads into the map: registering another type leaves it valid, but Unregister of this
// type or Reset ends it.
const PlayRoad* PlayRoads::Find(PlayType type) {
    auto it = Roads().find(type);
    return it == Roads().end() ? nullptr : &it->second;
}

framework::Event<const LevelSolved&>& PlayRoads::Solved() {
    static framework::Event<const LevelSolved&> solved;
    return solved;
}
