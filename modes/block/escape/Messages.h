#pragma once
// The signatures of the bus keys that carry the escape mode's own types.
#include "framework/events/MessageSignature.h"
#include "modes/block/escape/rules/EscapeLevelModel.h"

// A level to start on the escape board.
GAME_MESSAGE_SIGNATURE(StartEscapeGame, void(escape::EscapeLevelModel));
