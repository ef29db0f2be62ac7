// The roll-ball generator: levels of the target size and fewest slides, well formed, distinct and
// unsolved at the start, with the tutorial's level first; the same for the same seed.
#include <gtest/gtest.h>

#include <set>

#include "app/tools/rollball/RollBallLevelGenerator.h"
#include "modes/block/rollball/rules/RollBallLevelText.h"
#include "modes/block/rollball/rules/RollBallSolver.h"
#include "modes/block/rollball/rules/TrackWalk.h"

namespace {

using rollballgen::LevelPlan;
using rollballgen::Pack;

// Checks how the roll-ball generator plans a pack and whether its levels keep to the plan. PlanOf
// turns a position in the pack into a side and a fewest-slides target; MakePacks builds levels for
// these, and the game's own checker, solver and track walk judge each one independently.
TEST(RollBallLevelGenerator, SizesAndSlidesRiseInEvenSteps) {
    const Pack pack{"p", 4, 5, 3, 5};
    struct Case {
        int index;
        LevelPlan plan;
    };
    // Thirty levels: two sides, fifteen each; three slide counts, ten each.
    const Case cases[] = {{0, {4, 3}},  {9, {4, 3}},  {10, {4, 4}}, {14, {4, 4}},
                          {15, {5, 4}}, {20, {5, 5}}, {29, {5, 5}}};
    // The positions sit on both sides of each change. Side and slides rise separately: from 14 to
    // 15 the side goes from 4 to 5 while the slide count stays 4.
    for (const Case& c : cases) EXPECT_EQ(rollballgen::PlanOf(pack, c.index, 30), c.plan) << c.index;
}

TEST(RollBallLevelGenerator, MakesDistinctLevelsOfTheirFewestSlides) {
    const std::vector<Pack> packs{{"first", 3, 3, 1, 2}, {"second", 4, 4, 3, 4}};
    const auto made = rollballgen::MakePacks(packs, 4, 5);
    ASSERT_EQ(made.size(), 2u);
    // Lives outside both loops, so a board repeated in another pack fails as well.
    std::set<std::string> boards;
    for (size_t p = 0; p < packs.size(); ++p) {
        ASSERT_EQ(made[p].size(), 4u);
        for (size_t i = 0; i < made[p].size(); ++i) {
            const auto& m = made[p][i];
            SCOPED_TRACE(packs[p].name + " level " + std::to_string(i + 1));
            EXPECT_EQ(rollball::CheckLevel(m.level), std::nullopt);
            EXPECT_TRUE(boards.insert(rollballgen::LevelKey(m.level)).second);
            const auto r = rollball::Solve(m.level);
            // Stops here unless solved, since the slide count below means the fewest only for a
            // solved level.
            ASSERT_EQ(r.outcome, rollball::SolveResult::Outcome::Solved);
            EXPECT_EQ(static_cast<int>(r.slides.size()), m.fewest);
            // Follows the track from the first cell of succPath on the untouched board; a complete
            // track would mean a level that is won before a move.
            EXPECT_FALSE(
                rollball::WalkTrack(m.level.data, m.level.widthNum, m.level.heightNum, m.level.succPath[0])
                    .complete);
            // The tutorial's level has its own size and slide count, so only the plan is skipped;
            // the checks above still cover it.
            if (p == 0 && i == 0) continue;  // the tutorial's
            const LevelPlan plan = rollballgen::PlanOf(packs[p], static_cast<int>(i), 4);
            EXPECT_EQ(m.level.widthNum, plan.side);
            EXPECT_EQ(m.fewest, plan.fewest);
        }
    }
    EXPECT_EQ(made[0][0].level, rollballgen::TutorialLevel());
    EXPECT_EQ(rollball::Solve(rollballgen::TutorialLevel()).slides,
              (std::vector<rollball::Slide>{{6, rollball::MoveDirection::up}}));
    // Positions count from 0 and names from 1, padded to three digits: position 2 is level_003.
    EXPECT_EQ(rollballgen::LevelName(packs[1], 2), "second/level_003");
}

TEST(RollBallLevelGenerator, TheSameSeedMakesTheSameLevels) {
    const std::vector<Pack> packs{{"a", 3, 4, 1, 3}};
    // Compares levels by their written text, so any difference that reaches the text counts.
    auto keys = [&](uint32_t seed) {
        const auto made = rollballgen::MakePacks(packs, 5, seed);
        std::vector<std::string> k;
        for (const auto& m : made[0]) k.push_back(rollball::WriteLevel(m.level));
        return k;
    };
    EXPECT_EQ(keys(3), keys(3));
    EXPECT_NE(keys(3), keys(4));
}

}  // namespace
