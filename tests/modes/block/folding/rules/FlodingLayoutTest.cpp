// The board's layout and looks as numbers: kept bricks, the play area's fit, border pieces, the
// dealing of the six looks, the win animation's state and the turn's anchor cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "modes/block/folding/rules/FlodingLayout.h"
#include "modes/block/folding/rules/FlodingLooks.h"
#include "tests/modes/block/folding/rules/FoldingTestBoard.h"

namespace {

using namespace foldingtest;

TEST(FlodingBricks, ABrickStaysOnlyWithCellsOnAllFourSides) {
    struct Case {
        const char* level;
        Ints removed;
    };
    const Case cases[] = {
        {"3,3,R#R#R#R#Nil#R#R#R#R", {}},          // enclosed
        {"3,3,Nil#R#R#R#R#R#R#R#R", {0}},         // a corner
        {"3,3,R#Nil#R#R#R#R#R#R#R", {1}},         // nothing above
        {"3,3,R#R#R#Nil#Nil#R#R#R#R", {3, 4}},    // the middle one has no cell on its left
        {"3,4,R#R#R#R#R#Nil#Nil#R#R#R#R#R", {}},  // two enclosed side by side
        {"1,3,R#Nil#R", {1}},                     // no rows above or below
        {"3,3,Nil#Nil#Nil#Nil#R#Nil#Nil#Nil#Nil", {0, 1, 2, 3, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) EXPECT_EQ(folding::OutsideBricks(Level(c.level)), c.removed) << c.level;
}

TEST(FlodingFit, TheGridIsScaledByItsTighterSideAndCentred) {
    struct Case {
        float w, h;
        int rows, columns;
        float scale, x, y;
    };
    const float k = 1000.f / 1080.f;
    const Case cases[] = {
        {1080, 1200, 2, 2, 1, -256, 256},  // fits: 1024 x 1024
        {1000, 1200, 1, 1, k, 0, 0},       //
        {1000, 1200, 2, 3, k * 1000 / 1536, -512 * k * 1000 / 1536, 256 * k * 1000 / 1536},  // too wide
        {1000, 1200, 3, 1, k * 1200 / 1536, 0, 512 * k * 1200 / 1536},                       // too high
        // Both: the side that overflows more.
        {1000, 1200, 4, 3, k * 1200 / 2048, -512 * k * 1200 / 2048, 768 * k * 1200 / 2048},
        {1000, 1200, 3, 4, k * 1000 / 2048, -768 * k * 1000 / 2048, 512 * k * 1000 / 2048},
    };
    for (const Case& c : cases) {
        const auto fit = folding::FitPlayArea(c.w, c.h, c.rows, c.columns, 512);
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns));
        EXPECT_NEAR(fit.scale, c.scale, 1e-5);
        EXPECT_NEAR(fit.x, c.x, 1e-3);
        EXPECT_NEAR(fit.y, c.y, 1e-3);
    }
}

TEST(FlodingBorder, SidesFaceEmptySlotsAndCornersJoinTwoSides) {
    using namespace folding;
    // . X X
    // X X .
    const std::vector<bool> present = {false, true, true, true, true, false};
    EXPECT_EQ(BorderPieces(present, 2, 3, 0, 1), kBorderUp | kBorderLeft | kBorderLeftTop);
    EXPECT_EQ(BorderPieces(present, 2, 3, 0, 2),
              kBorderUp | kBorderRight | kBorderDown | kBorderRightTop | kBorderRightDown);
    EXPECT_EQ(BorderPieces(present, 2, 3, 1, 1), kBorderDown | kBorderRight | kBorderRightDown);
}

TEST(FlodingLooks, SixDistinctSetsDealtFromWhatIsLeftInTheLessonRedGreenGetsTheFirst) {
    std::vector<int> asked;
    auto last = [&](int n) {
        asked.push_back(n);
        return n - 1;
    };
    // Always the last set left: RG gets set 5, R set 4 ...
    EXPECT_EQ(folding::DealLooks(false, last), (std::array<int, 6>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(asked, (std::vector<int>{6, 5, 4, 3, 2, 1}));
    asked.clear();
    EXPECT_EQ(folding::DealLooks(true, last), (std::array<int, 6>{0, 5, 4, 3, 2, 1}));
    EXPECT_EQ(asked, (std::vector<int>{5, 4, 3, 2, 1}));
    // Whatever the draw, every set once.
    unsigned state = 7;
    for (int round = 0; round < 50; ++round) {
        auto dealt = folding::DealLooks(round % 2 == 0, [&](int n) {
            state = state * 1103515245u + 12345u;
            return static_cast<int>((state >> 16) % static_cast<unsigned>(n));
        });
        EXPECT_EQ(std::set<int>(dealt.begin(), dealt.end()).size(), 6u);
        if (round % 2 == 0) {
            EXPECT_EQ(dealt[0], 0);
        }
    }
}

TEST(FlodingLooks, TheWinAnimationGrowsWithTheBoard) {
    struct Case {
        int total;
        const char* state;
    };
    const Case cases[] = {{1, "Floding_Pass"},   {29, "Floding_Pass"},  {30, "Floding_Pass2"},
                          {60, "Floding_Pass2"}, {61, "Floding_Pass3"}, {200, "Floding_Pass3"}};
    for (const Case& c : cases) EXPECT_EQ(folding::WinAnimationState(c.total), c.state) << c.total;
}

TEST(FlodingTurnAnchor, TheCellOnTheFoldSideFirstInTheList) {
    // A 3 x 3 grid: cells 1, 3, 4, 5.
    const Ints cells = {4, 1, 3, 5};
    EXPECT_EQ(folding::TurnAnchor(cells, 3, kUp), 1);
    EXPECT_EQ(folding::TurnAnchor(cells, 3, kDown), 4);  // rows 1: the first such
    EXPECT_EQ(folding::TurnAnchor(cells, 3, kLeft), 3);
    EXPECT_EQ(folding::TurnAnchor(cells, 3, kRight), 5);
    EXPECT_EQ(folding::TurnAnchor({}, 3, kRight), -1);
}

}  // namespace
