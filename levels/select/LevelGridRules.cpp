/*
 * Turns a style's progress record into button setups and a scroll position, keeping no state
 * between calls. The next level is found by count alone, so the result fits only if levels are
 * finished in order without gaps.
 */
#include "levels/select/LevelGridRules.h"

#include <algorithm>

namespace levels {

namespace {
constexpr int kButtonsPerRow = 5;
constexpr int kRowsInView = 7;
constexpr int kMarginRows = 4;
}  // namespace

LevelButtonSetup LevelButtonStateOf(int level, const FinishedDict& finished, int totalLevel,
                                    const Game_Data& params) {
    // Tested first, so a finished award or last level loses its special look and can be replayed.
    if (finished.ContainsKey(level)) return {LeveIndexState::Finished, false};
    const bool next = level - 1 == finished.Count();
    // Comes before the award test: a last level that is also an award level shows as LastLevel.
    if (level == totalLevel) return {LeveIndexState::LastLevel, next};
    if (params.IsAwardLevel(level)) return {LeveIndexState::Award, next};
    return {next ? LeveIndexState::ToFinished : LeveIndexState::Locked, false};
}

std::vector<LevelButtonSetup> LevelGridStates(const FinishedDict& finished, int totalLevel,
                                              const Game_Data& params) {
    std::vector<LevelButtonSetup> states;
    states.reserve(static_cast<size_t>(std::max(totalLevel, 0)));
    for (int n = 1; n <= totalLevel; ++n)
        states.push_back(LevelButtonStateOf(n, finished, totalLevel, params));
    return states;
}

bool IsPlayable(const LevelButtonSetup& setup) {
    switch (setup.state) {
        case LeveIndexState::ToFinished:
        case LeveIndexState::Finished:
            return true;
        case LeveIndexState::Award:
        case LeveIndexState::LastLevel:
            return setup.forceAddListener;
        default:
            return false;
    }
}

// With 100 levels and 42 finished there are 20 rows and the next level is in row 9, so p is 5/13
// and the result about 0.62.
float NextLevelScrollPosition(int totalLevel, int finishedCount) {
    const int rows = (std::max(totalLevel, 0) + kButtonsPerRow - 1) / kButtonsPerRow;
    const int current = finishedCount / kButtonsPerRow + 1;
    if (current <= kMarginRows) return 1;
    if (current <= rows - kMarginRows) {
        // Here rows - 7 is at least 2: current >= 5 and current <= rows - 4.
        const float p = static_cast<float>(current - kMarginRows) / static_cast<float>(rows - kRowsInView);
        return 1 - std::clamp(p, 0.0f, 1.0f);
    }
    return 0;
}

}  // namespace levels
