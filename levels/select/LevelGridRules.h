#pragma once
// The level grid's rules that need no engine: the state of each level button from the style's
// progress record, and where the grid scrolls so the next level's row is in view.
#include <vector>

#include "levels/manager/LevelFinishedModel.h"
#include "levels/types/GameType.h"
#include "levels/types/Game_Data.h"

namespace levels {

struct LevelButtonSetup {
    LeveIndexState state = LeveIndexState::Locked;
    // Award and last-level looks take a tap only with this set (the next level to play).
    bool forceAddListener = false;

    bool operator==(const LevelButtonSetup&) const = default;
};

// Level `level` (1-based) of a style of `totalLevel` levels, reward-chest levels by the server's
// AwardLevelInterval (Game_Data::IsAwardLevel): finished levels are Finished; the
// level one past the finished count is the next to play, in the look of its kind but playable;
// every other level shows its kind (last, award) or is Locked, and none of them is playable.
LevelButtonSetup LevelButtonStateOf(int level, const FinishedDict& finished, int totalLevel,
                                    const Game_Data& params);
// The setups of levels 1 to totalLevel, in order.
std::vector<LevelButtonSetup> LevelGridStates(const FinishedDict& finished, int totalLevel,
                                              const Game_Data& params);
// Whether a button in this setup starts its level when tapped.
bool IsPlayable(const LevelButtonSetup& setup);

// The grid's normalised vertical position (1 top, 0 bottom) that shows the row of the next level:
// five buttons a row, seven rows in view, four rows of margin.
float NextLevelScrollPosition(int totalLevel, int finishedCount);

}  // namespace levels
