#pragma once
// The score record of the pairs board, shown by the score panel.
#include <cstdint>

namespace pairs {

struct SquareLevelScoreData {
    int32_t totalStep = 0;   // pairs of the level (the header's count)
    int32_t totalBlock = 0;  // side * side
    int32_t moves = 0;       // moves of this attempt
    int32_t pairs = 0;       // pairs joined now
    int32_t best = 0;        // the best value shown
    int32_t paint = 0;       // cells covered by lines now

    bool operator==(const SquareLevelScoreData&) const = default;
};

}  // namespace pairs
