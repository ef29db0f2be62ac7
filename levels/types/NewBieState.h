#pragma once
// The beginner hint's state, the payload of NewbieTip (24): the modes send it, the play window
// shows the matching hint hand. Plain vocabulary without includes of the game, so that the
// engine-free rules of a mode may use it too.
#include <cstdint>

enum class NewBieState : int32_t {
    DelayPlay = 0,  // show the hand, resting
    Play = 1,       // the hint starts
    Close = 2,      // hide it
    TIP_1 = 3,      // the numbered tutorial steps
    TIP_2 = 4,
    TIP_3 = 5,
    TIP_4 = 6,
    TIP_5 = 7,
};
