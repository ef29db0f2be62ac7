#pragma once
// The contests' rules that need no engine: how a contest score grows and which solved levels
// a contest counts. The level flow's own rule of the cash challenge's next level is
// levels::NextChallengeLevel (levels/catalogue/PlayRules.h).
#include <optional>

#include "levels/types/GameType.h"

namespace contests {

// score + points; nullopt when the sum leaves the int range (the caller keeps the score).
std::optional<int> AddedScore(int score, int points);

// The painter contest scores a level's first solve in normal play, nothing else.
bool PainterCounts(PlayType playType, bool firstSolve);

}  // namespace contests
