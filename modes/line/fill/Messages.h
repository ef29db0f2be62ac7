#pragma once
// The signatures of the bus keys that carry the fill mode's own types.
#include "framework/events/MessageSignature.h"
#include "modes/line/fill/rules/FillLevelModel.h"

// A level to start on the fill board, and a best value the board ignores.
GAME_MESSAGE_SIGNATURE(OnStartNewLevel_Fill, void(fill::FillLevelModel, int));
