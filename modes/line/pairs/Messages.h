#pragma once
// The signatures of the bus keys that carry the pairs mode's own types.
#include "framework/events/MessageSignature.h"
#include "levels/types/Messages.h"
#include "modes/line/pairs/rules/SquareLevelModel.h"
#include "modes/line/pairs/rules/SquareLevelScoreData.h"

// A level to build the pairs board from, with the level's stored best (0 when unfinished).
GAME_MESSAGE_SIGNATURE(OnStartNewLevel, void(pairs::SquareLevelModel, int));
// The board's score record after every change (NewbieTip is declared with the level vocabulary).
GAME_MESSAGE_SIGNATURE(OnScoreChange, void(pairs::SquareLevelScoreData));
