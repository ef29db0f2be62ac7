/*
 * Expands a seed into the contest's level list: GetRandomLevels draws each tier style by style
 * through RandomLevel, shuffles within each tier and joins the tiers in order. All draws share one
 * generator, so a change to the tier table, the order of the loops or the level counts can change
 * the list a given seed yields.
 */
#include "contests/LevelRandomer.h"

#include "engine/core/Log.h"
#include "levels/catalogue/LevelStyleManager.h"

// Each pair is a style and how many of its levels to draw. The first two tiers add up to 100 each
// and the other four to 200 each, 1,000 in all.
const std::vector<std::vector<LevelRandomer::TierEntry>>& LevelRandomer::Tiers() {
    static const std::vector<std::vector<TierEntry>> tiers = {
        {{601, 17}, {101, 17}, {201, 17}, {602, 16}, {102, 16}, {202, 17}},
        {{501, 17}, {1, 17}, {301, 17}, {502, 16}, {2, 16}, {302, 17}},
        {{103, 17},
         {3, 17},
         {203, 17},
         {303, 17},
         {603, 17},
         {503, 17},
         {104, 17},
         {4, 16},
         {204, 17},
         {304, 16},
         {604, 16},
         {504, 16}},
        {{105, 33}, {5, 33}, {205, 33}, {305, 33}, {505, 34}, {605, 34}},
        {{106, 33}, {6, 33}, {206, 33}, {306, 33}, {506, 34}, {606, 34}},
        {{107, 33}, {7, 33}, {207, 33}, {307, 33}, {507, 34}, {607, 34}},
    };
    return tiers;
}

namespace {

int CatalogueCount(LevelStyle style) {
    BaseLevelIndexManager* manager = LevelStyleManager::Instance()->GetLevelIndexManager(style);
    // -1 tells a style without a manager from one that has no levels.
    return manager ? manager->GetTotalLevelNum() : -1;
}

}  // namespace

std::vector<RandomLevelModel> LevelRandomer::RandomLevel(engine::Random& rng, LevelStyle levelStyle,
                                                         int randomCount, const LevelCount& count) {
    const int total = std::max(0, count(levelStyle));
    std::vector<int32_t> pool;
    pool.reserve(static_cast<size_t>(total));
    for (int32_t l = 1; l <= total; ++l) pool.push_back(l);
    const int k = std::min(randomCount, total);
    std::vector<RandomLevelModel> out;
    for (int n = 0; n < k; ++n) {
        const int i = rng.Range(0, static_cast<int>(pool.size()));
        out.emplace_back(levelStyle, pool[static_cast<size_t>(i)]);
        // Taking the level out rules out repeats, and erase keeps the rest in order: from 1 to 5,
        // index 2 takes 3, and index 2 again takes 4. Filling the gap with the last element would
        // change the list.
        pool.erase(pool.begin() + i);
    }
    return out;
}

std::vector<RandomLevelModel> LevelRandomer::GetRandomLevels(int32_t seed, const LevelCount& count) {
    std::vector<int> missing;
    LevelCount levels = [&](LevelStyle style) {
        const int n = count ? count(style) : CatalogueCount(style);
        if (n < 0) missing.push_back(static_cast<int>(style));
        return n;
    };
    // A private generator: the list never disturbs the shared one's sequence.
    engine::Random rng(static_cast<uint32_t>(seed));
    std::vector<std::vector<RandomLevelModel>> picked;
    for (const auto& tier : Tiers()) {
        std::vector<RandomLevelModel> list;
        for (const auto& e : tier) {
            auto drawn = RandomLevel(rng, static_cast<LevelStyle>(e.style), e.count, levels);
            list.insert(list.end(), drawn.begin(), drawn.end());
        }
        picked.push_back(std::move(list));
    }
    std::vector<RandomLevelModel> out;
    // Shuffling waits until every tier is drawn; inside the loop above it would use up draws in
    // between and change what the later tiers get from the same seed.
    for (auto& list : picked) {
        auto shuffled = RandomList(rng, list);
        out.insert(out.end(), shuffled.begin(), shuffled.end());
    }
    if (!missing.empty()) {
        std::string styles;
        for (int s : missing) styles += (styles.empty() ? "" : ", ") + std::to_string(s);
        engine::Log::Warning("random level list: styles not in the catalogue (" + styles +
                             ") add nothing; the list has " + std::to_string(out.size()) + " levels");
    }
    return out;
}
