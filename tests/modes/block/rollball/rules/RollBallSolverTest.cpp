// The solver: the fewest slides of small levels, a solution that the board's own rules accept,
// levels without a solution and the search's bound.
#include <gtest/gtest.h>

#include "modes/block/rollball/rules/RollBallBoard.h"
#include "modes/block/rollball/rules/RollBallSolver.h"
#include "tests/modes/block/rollball/rules/RollBallFixtures.h"

namespace {

using namespace rollball;
using D = MoveDirection;
using Outcome = SolveResult::Outcome;
using rollballtest::Level;

// Replays the slides through the board's rules; true when the last one wins and none before.
bool Wins(const RollBallLevelModel& level, const std::vector<Slide>& slides) {
    RollBallBoard board;
    if (!board.Start(level, rollballtest::Geometry(level))) return false;
    for (size_t i = 0; i < slides.size(); ++i) {
        if (!board.Apply(slides[i])) return false;
        if (board.SlideEnded() != (i + 1 == slides.size())) return false;
    }
    return board.isOver();
}

TEST(RollBallSolver, FindsTheFewestSlidesAndTheBoardAcceptsThem) {
    struct Case {
        const char* name;
        RollBallLevelModel level;
        size_t fewest;
    };
    const Case cases[] = {
        {"tile 4 up", rollballtest::SlideFourUp(), 1},
        // The loose blank under the gap makes way first, then the straight goes left and up.
        {"a loose blank in the way",
         Level(3,
               {2, 0, 8,     //
                15, 22, 10,  //
                15, 0, 15},
               {0, 1, 2}),
         3},
        // Down from the start, along the bottom row, up into the end: the turn up needs a bend
        // joining left and top, and the level has none.
        {"a bend the level lacks",
         Level(3,
               {3, 15, 7,  //
                9, 0, 9,   //
                12, 10, 11},
               {0, 3, 6, 7, 8, 5, 2}),
         0},
    };
    for (const Case& c : cases) {
        const SolveResult r = Solve(c.level);
        if (c.fewest == 0) {
            EXPECT_EQ(r.outcome, Outcome::NoSolution) << c.name;
            continue;
        }
        ASSERT_EQ(r.outcome, Outcome::Solved) << c.name;
        EXPECT_EQ(r.slides.size(), c.fewest) << c.name;
        EXPECT_TRUE(Wins(c.level, r.slides)) << c.name;
        EXPECT_GE(r.layouts, static_cast<int64_t>(c.fewest)) << c.name;
    }
    EXPECT_EQ(Solve(rollballtest::SlideFourUp()).slides, (std::vector<Slide>{{4, D::up}}));
}

TEST(RollBallSolver, ALayoutWhoseTrackIsCompleteNeedsNoSlide) {
    const auto r = Solve(Level(3, {2, 10, 8, 0, 15, 15}, {0, 1, 2}));
    EXPECT_EQ(r.outcome, Outcome::Solved);
    EXPECT_TRUE(r.slides.empty());
}

TEST(RollBallSolver, TheBoundStopsTheSearch) {
    // Three loose tiles turning round a square with the track blocked for good: twelve layouts.
    const auto blocked = Level(3,
                               {2, 15, 8,   //
                                10, 9, 15,  //
                                13, 0, 15},
                               {0, 1, 2});
    EXPECT_EQ(Solve(blocked, 5).outcome, Outcome::OutOfLayouts);
    EXPECT_EQ(Solve(blocked, 5).layouts, 5);
    const auto full = Solve(blocked);
    EXPECT_EQ(full.outcome, Outcome::NoSolution);
    EXPECT_EQ(full.layouts, 12);
    auto broken = rollballtest::SlideFourUp();
    broken.succPath = {};
    EXPECT_EQ(Solve(broken).outcome, Outcome::NotALevel);
}

}  // namespace
