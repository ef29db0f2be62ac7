#pragma once
// The roads into a level, by PlayType: what a finished level does on each and what "next level"
// does (the settlement window's next button, the reward popup's confirm). The level flow knows
// only its own road, Normal; the meta-game's features register theirs from their register
// functions (the contests Activity and Challenge, the daily tasks Task):
//
//   PlayRoads::Register(PlayType::Task, {.finish = [](LevelStyleManager&, const LevelSolved& s) {
//       AchievementController::Instance()->ChangeTaskState(s.gameType, 1, true);
//   }});
//
// A play type without a road (None, or a feature that is not built) does nothing on a finish or
// a next. Before the road's finish runs, the level flow tells Solved() listeners of the level:
// a feature that only counts solves (the painter contest) listens there instead of being a road.
#include <functional>

#include "framework/events/Event.h"
#include "levels/types/GameType.h"

class LevelStyleManager;

// A solved level, as the level flow reports it on OnFinishLevel (11).
struct LevelSolved {
    GameType gameType = GameType::None;  // the catalogue's current game type
    LevelStyle style = LevelStyle::None;
    int level = 0;
    PlayType playType = PlayType::None;
    // Not in the style's progress record before this win (the record is saved afterwards).
    bool firstSolve = false;
    // The finish value the mode sent (the pairs mode's moves, 0 in the others).
    int best = 0;
    bool operator==(const LevelSolved&) const = default;
};

struct PlayRoad {
    // OnFinishLevel on this road. `solved` has level 0 and no first solve when the current style
    // has no level manager.
    std::function<void(LevelStyleManager& catalogue, const LevelSolved& solved)> finish;
    // StartPlayNextLevel (16) on this road.
    std::function<void(LevelStyleManager& catalogue)> next;
    // The level number the play page's title shows on this road, when the road decides it (the
    // random-level contest shows its score + 1).
    std::function<int()> titleLevel;
};

class PlayRoads {
public:
    // Replaces the road of `type`; None takes no road. Process-wide, like the modes' registry.
    static void Register(PlayType type, PlayRoad road);
    // Takes the road of `type` away (a test puts back what it replaced).
    static void Unregister(PlayType type);
    // Back to the level flow's own roads, Normal alone: for tests of the level flow by itself, as
    // the features' roads go too (their register functions do not register them again).
    static void Reset();
    // The road of `type`; null when it has none.
    static const PlayRoad* Find(PlayType type);

    // Told of every finished level that has a level manager and a road, before the road's finish.
    static framework::Event<const LevelSolved&>& Solved();
};
