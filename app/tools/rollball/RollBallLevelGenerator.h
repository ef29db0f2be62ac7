#pragma once
// Makes roll-ball levels: a random track from a start terminal to an end terminal is laid on the
// board, the other cells get blanks, loose decoy pieces and a gap or two; then legal slides scramble
// the layout until the solver's fewest slides back to a complete track is the level's target. The
// track as laid is the level's solution path. The first level of the first style is the tutorial's:
// its tile 6 is the one to slide.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "modes/block/rollball/rules/RollBallLevelModel.h"

namespace rollballgen {

struct Pack {
    std::string name;  // base name of the package, and the folder of its levels
    int sideFrom = 3;  // board sides rise from the first level to the last
    int sideTo = 3;
    int fewestFrom = 1;  // and so do the fewest slides
    int fewestTo = 1;
};

struct LevelPlan {
    int side = 3;
    int fewest = 1;
    bool operator==(const LevelPlan&) const = default;
};

// The side and fewest slides of level `index` (0-based) of `count` in a pack: both rise in even steps.
LevelPlan PlanOf(const Pack& pack, int index, int count);

struct MadeLevel {
    rollball::RollBallLevelModel level;
    int fewest = 0;       // the solver's fewest slides
    int64_t layouts = 0;  // the layouts its search reached
};

// The tutorial's level: start at the top left, its bend (tile 6) slides up into the gap.
rollball::RollBallLevelModel TutorialLevel();

// A level of `plan`; throws when a hundred thousand tracks gave none.
MadeLevel MakeLevel(engine::Random& random, const LevelPlan& plan);

// The level's identity: two levels are the same when their boards are.
std::string LevelKey(const rollball::RollBallLevelModel& level);

// `count` levels for each pack, all distinct; the first pack begins with the tutorial's level.
std::vector<std::vector<MadeLevel>> MakePacks(const std::vector<Pack>& packs, int count, uint32_t seed);

// The level's name in its package: "<pack>/level_<nnn>".
std::string LevelName(const Pack& pack, int index);

}  // namespace rollballgen
