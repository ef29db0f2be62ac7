#pragma once
// The signatures of the bus keys that carry the pairs mode's own types.
#include "framework/events/MessageSignature.h"
#include "modes/line/pairs/rules/SquareLevelModel.h"

// A level to build the pairs board from, with the level's stored best (0 when unfinished).
GAME_MESSAGE_SIGNATURE(OnStartNewLevel, void(SquareLevelModel, int));
