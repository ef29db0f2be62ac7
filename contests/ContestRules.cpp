#include "contests/ContestRules.h"

#include <limits>

namespace contests {

std::optional<int> AddedScore(int score, int points) {
    const long long sum = static_cast<long long>(score) + points;
    if (sum > std::numeric_limits<int>::max() || sum < std::numeric_limits<int>::min()) return std::nullopt;
    return static_cast<int>(sum);
}

bool PainterCounts(PlayType playType, bool firstSolve) {
    return playType == PlayType::Normal && firstSolve;
}

}  // namespace contests
