#pragma once
// The signatures of the bus keys that carry the roll-ball mode's own types.
#include "framework/events/MessageSignature.h"
#include "modes/block/rollball/rules/RollBallLevelModel.h"

// A level to start on the roll-ball board, read fresh from its record.
GAME_MESSAGE_SIGNATURE(StartPlayRollBall, void(rollball::RollBallLevelModel));
