#pragma once
// The four turns with which one line image serves every orientation, in degrees about the axis
// out of the screen, counter-clockwise as the player sees it. Never anything in between.
#include "modes/line/common/LineDirection.h"

struct BlockImageRotation {
    static constexpr float rotation0 = 0;
    static constexpr float rotation90 = 90;
    static constexpr float rotation180 = 180;
    static constexpr float rotation270 = 270;

    // The turn of an image drawn towards the Down side so that it points at `side`; any other
    // value keeps it unturned.
    static constexpr float TowardsSide(LineDirection side) {
        switch (side) {
            case LineDirection::Up:
                return rotation180;
            case LineDirection::Left:
                return rotation270;
            case LineDirection::Right:
                return rotation90;
            default:
                return rotation0;
        }
    }
};
