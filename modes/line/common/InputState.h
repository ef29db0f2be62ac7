#pragma once
// What the touch relay of the line boards reports with OnPostSquareInput, with the cell id.
#include <cstdint>

enum class InputState : int32_t {
    None = 0,                // never sent
    OnBlockButtonDown = 1,   // a pointer went down on a cell
    OnBlockButtonExit = 2,   // during a touch, the pointer left a cell
    OnBlockButtonEnter = 3,  // during a touch, the pointer entered a cell
    OnInputUP = 4,           // the touch ended; the cell is -1
    OnInputEnter = 5,        // the one-stroke relay's own
};
