#pragma once
// The signatures of the bus keys that carry the folding mode's own types.
#include "framework/events/MessageSignature.h"
#include "modes/block/folding/rules/FlodingLevelModel.h"

// A level to start on the folding board.
GAME_MESSAGE_SIGNATURE(StartFlodingGame, void(folding::FlodingLevelModel));
