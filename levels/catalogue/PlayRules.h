#pragma once
// The catalogue's rules that need no engine: which level a road may start, where the cash
// challenge stands, and the texts of the level events.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace levels {

// Normal play: a finished level or the one right after the finished ones, within the style.
inline bool CanStartLevel(int level, int totalLevel, int finishedCount) {
    return level >= 1 && level <= totalLevel && level <= finishedCount + 1;
}

struct ChallengeLevel {
    size_t styleIndex;  // position in the game type's style list
    int level;          // 1-based level of that style
};
// The cash challenge runs through the fourth and later styles as one sequence: with `passed`
// levels behind the player, the next one; nullopt when all are passed.
std::optional<ChallengeLevel> NextChallengeLevel(int passed, const std::vector<int>& styleLevelCounts);

// "Style 3" -> "Style_003": a name of exactly two space-separated parts whose second part is an
// integer; any other name unchanged.
std::string FormatStyleName(const std::string& styleName);
// "{0} level_{1:0000}": the event value of a level ("Style_003 level_0012").
std::string LevelEventValue(const std::string& name, int level);
// The number with at least `digits` digits, zeros in front (after the sign of a negative one).
std::string ZeroPadded(long long value, int digits);

}  // namespace levels
