#pragma once
// How large a number an asset may give for a position, a size or any other value that ends
// up in layout arithmetic. Far past anything a screen shows, and small enough that sums and
// products of such values stay finite in float.
#include <cmath>

namespace engine {

inline constexpr double kMaxAssetNumber = 1e6;

inline bool InAssetRange(double v) {
    return std::isfinite(v) && std::fabs(v) <= kMaxAssetNumber;
}

}  // namespace engine
