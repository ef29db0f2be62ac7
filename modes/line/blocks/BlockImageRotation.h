#pragma once
// The four turns with which one line image serves every orientation, in degrees about the axis
// out of the screen, counter-clockwise as the player sees it. Never anything in between.
struct BlockImageRotation {
    static constexpr float rotation0 = 0;
    static constexpr float rotation90 = 90;
    static constexpr float rotation180 = 180;
    static constexpr float rotation270 = 270;
};
