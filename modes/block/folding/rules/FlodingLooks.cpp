/*
 * Deals the six sprite sets without repeats from a shrinking pool and picks the win animation's
 * state from the board size.
 */
#include "modes/block/folding/rules/FlodingLooks.h"

#include <vector>

namespace folding {

std::array<int, kGroupCount> DealLooks(bool tutorial, const std::function<int(int)>& pick) {
    std::vector<int> pool;
    for (int i = 0; i < kGroupCount; ++i) pool.push_back(i);
    auto deal = [&] {
        int at = pick(static_cast<int>(pool.size()));
        // An out-of-range pick falls back to the first set left, which keeps the erase below
        // valid. Picks of 2 and 2 deal set 2 and then set 3, since 3 has moved up.
        if (at < 0 || at >= static_cast<int>(pool.size())) at = 0;
        const int set = pool[static_cast<size_t>(at)];
        pool.erase(pool.begin() + at);
        return set;
    };
    std::array<int, kGroupCount> dealt{};
    if (tutorial) {
        dealt[0] = pool.front();
        pool.erase(pool.begin());
    } else {
        dealt[0] = deal();
    }
    for (int group = 1; group < kGroupCount; ++group) dealt[static_cast<size_t>(group)] = deal();
    return dealt;
}

std::string_view WinAnimationState(int total) {
    if (total < 30) return "Floding_Pass";
    if (total <= 60) return "Floding_Pass2";
    return "Floding_Pass3";
}

}  // namespace folding
