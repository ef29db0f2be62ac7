#pragma once
// The side of a cell through which a line passes, or where the other cell of a diagonal step
// lies. Cell drawing uses None to Middle; the diagonals only name steps.
#include <cstdint>

enum class LineDirection : int32_t {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
    Middle = 5,  // the line ends in the centre of the cell
    RightDown = 6,
    LeftDown = 7,
    RightUp = 8,
    LeftUp = 9,
};

// The opposite side; Middle stays Middle, and a diagonal or None has none.
constexpr LineDirection ReverseDirection(LineDirection dir) {
    switch (dir) {
        case LineDirection::Up:
            return LineDirection::Down;
        case LineDirection::Down:
            return LineDirection::Up;
        case LineDirection::Left:
            return LineDirection::Right;
        case LineDirection::Right:
            return LineDirection::Left;
        case LineDirection::Middle:
            return LineDirection::Middle;
        default:
            return LineDirection::None;
    }
}
