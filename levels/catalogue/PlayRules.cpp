#include "levels/catalogue/PlayRules.h"

#include <charconv>
#include <cstdint>

namespace levels {

std::optional<ChallengeLevel> NextChallengeLevel(int passed, const std::vector<int>& styleLevelCounts) {
    constexpr size_t kFirstChallengeStyle = 3;  // the first three styles never take part
    long long left = passed;
    for (size_t i = kFirstChallengeStyle; i < styleLevelCounts.size(); ++i) {
        if (left < styleLevelCounts[i]) return ChallengeLevel{i, static_cast<int>(left + 1)};
        left -= styleLevelCounts[i];
    }
    return std::nullopt;
}

std::string FormatStyleName(const std::string& styleName) {
    // Split at every space, empty parts included, so "A  3" has three parts.
    const size_t space = styleName.find(' ');
    if (space == std::string::npos || styleName.find(' ', space + 1) != std::string::npos) return styleName;
    const std::string first = styleName.substr(0, space);
    const std::string second = styleName.substr(space + 1);
    // An integer: an optional sign, then digits only, within 32 bits.
    const char* b = second.data();
    const char* e = b + second.size();
    if (b != e && *b == '+') ++b;
    int32_t n = 0;
    auto [end, ec] = std::from_chars(b, e, n);
    if (b == e || ec != std::errc() || end != e || (b != second.data() && *b == '-')) return styleName;
    return first + "_" + ZeroPadded(n, 3);
}

std::string LevelEventValue(const std::string& name, int level) {
    return name + " level_" + ZeroPadded(level, 4);
}

std::string ZeroPadded(long long value, int digits) {
    const bool negative = value < 0;
    // Through unsigned so the smallest value has a magnitude too.
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value) : value;
    std::string s = std::to_string(magnitude);
    if (static_cast<int>(s.size()) < digits) s.insert(0, digits - s.size(), '0');
    return negative ? "-" + s : s;
}

}  // namespace levels
