#pragma once
// The signatures of the bus keys that carry the level vocabulary.
#include "framework/events/MessageSignature.h"
#include "levels/types/GameType.h"
#include "levels/types/NewBieState.h"

GAME_MESSAGE_SIGNATURE(On_SelectLevelStyle, void(LevelStyle));
GAME_MESSAGE_SIGNATURE(OnUnlockGame, void(GameType));
GAME_MESSAGE_SIGNATURE(NewbieTip, void(NewBieState));
