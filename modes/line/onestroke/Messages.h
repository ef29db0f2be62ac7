#pragma once
// The signatures of the bus keys that carry the one-stroke mode's own types.
#include "framework/events/MessageSignature.h"
#include "modes/line/onestroke/rules/OneLineLevelModel.h"

// A level to start on the one-stroke board, and a value the board ignores.
GAME_MESSAGE_SIGNATURE(OnStarOneLine, void(onestroke::OneLineLevelModel, int));
