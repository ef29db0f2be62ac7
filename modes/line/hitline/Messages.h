#pragma once
// The signatures of the bus keys that carry the hit-line mode's own types.
#include "framework/events/MessageSignature.h"
#include "modes/line/hitline/rules/HitLineBoard.h"
#include "modes/line/hitline/rules/HitLineLevelModel.h"

// A level to lay out on the hit-line board.
GAME_MESSAGE_SIGNATURE(StartHitLineGame, void(HitLineLevelModel));
// A swipe read from the touch screen.
GAME_MESSAGE_SIGNATURE(OnHitLineInput, void(HitLineInputStatus));
