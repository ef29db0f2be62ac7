#pragma once
// The beginner hint's state, the payload of NewbieTip.
#include <cstdint>

enum class NewBieState : int32_t {
    DelayPlay = 0,  // not sent by the pairs board
    Play = 1,       // the hint starts
    Close = 2,      // hide it
    TIP_1 = 3,      // point at the first pair of the level
    TIP_2 = 4,
    TIP_3 = 5,
    TIP_4 = 6,
    TIP_5 = 7,
};
