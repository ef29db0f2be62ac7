#pragma once
// The signatures of the bus keys that carry the hexagon-fill mode's own types.
#include "framework/events/MessageSignature.h"
#include "modes/block/hexfill/rules/SixFillLevelModel.h"

// A level to start on the hexagon page.
GAME_MESSAGE_SIGNATURE(StartSixFillGame, void(hexfill::SixFillLevelModel));
