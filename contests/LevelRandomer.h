#pragma once
// The random-level contest's list: every client expands the contest's seed into the same
// ordered list of up to 1,000 levels from six modes. Draws come from a private instance of the
// engine's seeded generator, so the shared one is never touched by the contest seed.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Random.h"
#include "levels/types/GameType.h"

struct RandomLevelModel {
    LevelStyle levelStyle = LevelStyle::None;
    int32_t level = 0;

    RandomLevelModel(LevelStyle style, int32_t lvl) : levelStyle(style), level(lvl) {}
    bool operator==(const RandomLevelModel&) const = default;
};

class LevelRandomer {
public:
    struct TierEntry {
        int style;
        int count;
    };
    // Tier 1 to 6, each in draw order.
    static const std::vector<std::vector<TierEntry>>& Tiers();

    // The level count of a style; the catalogue's unless a test gives its own. A style the
    // catalogue lacks counts as empty (logged once per list).
    using LevelCount = std::function<int(LevelStyle)>;

    static std::vector<RandomLevelModel> GetRandomLevels(int32_t seed, const LevelCount& count = {});
    static std::vector<RandomLevelModel> RandomLevel(engine::Random& rng, LevelStyle levelStyle,
                                                     int randomCount, const LevelCount& count);

    // Moves the elements out in random order; `list` is empty afterwards.
    template <class T>
    static std::vector<T> RandomList(engine::Random& rng, std::vector<T>& list) {
        std::vector<T> out;
        const size_t m = list.size();
        out.reserve(m);
        for (size_t k = 0; k < m; ++k) {
            const int i = rng.Range(0, static_cast<int>(list.size()));
            out.push_back(std::move(list[static_cast<size_t>(i)]));
            list.erase(list.begin() + i);
        }
        return out;
    }
};
