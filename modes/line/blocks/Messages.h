#pragma once
// The signatures of the bus keys that carry the line boards' shared types.
#include "framework/events/MessageSignature.h"
#include "modes/line/common/InputState.h"

// The touch relay's input for the board: what happened, and on which cell (-1 at the end).
GAME_MESSAGE_SIGNATURE(OnPostSquareInput, void(InputState, int));
