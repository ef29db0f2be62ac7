// The generator of the shipped folding levels: a grown level's own folds solve it covering every
// target with the colour it asks for; a style's levels are distinct puzzles in its range of
// fewest folds, sorted, and the same for the same seed; the first style opens with the lesson.
#include <gtest/gtest.h>

#include <set>

#include "app/tools/folding/FoldingLevelGenerator.h"
#include "modes/block/folding/rules/FlodingBoard.h"
#include "modes/block/folding/rules/FlodingLevelText.h"

namespace {

using folding::FlodingBoard;

// Replays grown folding levels on a board with their own folds, and compares whole styles with
// their plan and with a second run from the same seed. GrowLevel hands back a level together with
// the folds that solve it, and the board must finish each turn before the next fold or the colour
// check. GenerateStyle takes a random generator and a set of puzzles already seen, so a fair
// repeat starts with fresh ones of both. CanonicalLine gives the form by which two levels count as
// one puzzle.
TEST(FoldingLevelGenerator, AGrownLevelsOwnFoldsCoverEachTargetWithTheColourItAsks) {
    engine::Random random(3);
    int grown = 0;
    for (int round = 0; round < 200; ++round) {
        // Growing may fail, and such a round is skipped. The arguments cycle: round 7 asks for 5,
        // 5, 4 and 5.
        auto level = foldingtools::GrowLevel(4 + round % 3, 5, 1 + round % 4, 3 + round % 5, random);
        if (!level) continue;
        ++grown;
        const std::string line = folding::FormatLevelLine(level->level);
        FlodingBoard board;
        ASSERT_TRUE(board.Start(level->level, false)) << line;
        for (const folding::Fold& fold : level->folds) {
            // The group is looked up again for each fold, because the fold before has changed the
            // grid.
            const auto group = folding::GroupOf(board.grid(), fold.colour);
            ASSERT_FALSE(group.empty()) << line;
            ASSERT_TRUE(board.ChooseColor(group.front())) << line;
            ASSERT_TRUE(board.MoveFlodingBlocksByKind(fold.dir)) << line;
            while (board.Turning()) board.TurnStep();
        }
        ASSERT_TRUE(board.Solved()) << line;
        for (int cell = 0; cell < level->level.CellCount(); ++cell)
            if (board.IsTarget(cell)) {
                EXPECT_EQ(board.ColorAt(cell), board.AskedColor(cell)) << line << " " << cell;
            }
        // Trimmed: no row of bricks alone at the top or the bottom.
        const auto& m = level->level;
        // True when the whole row is kNil. One such row at either edge fails the level; columns
        // are not checked.
        auto brickRow = [&](int r) {
            for (int c = 0; c < m.m_nColumn; ++c)
                if (m.At(r, c).m_Color != folding::kNil) return false;
            return true;
        };
        EXPECT_FALSE(brickRow(0) || brickRow(m.m_nRow - 1)) << line;
    }
    // Guards the skipped rounds: if growing nearly always failed, the loop above would pass
    // without testing anything.
    EXPECT_GT(grown, 100);
}

TEST(FoldingLevelGenerator, AStyleIsDistinctSortedLevelsInItsRangeAndTheSameForTheSameSeed) {
    for (int style : {0, 3}) {
        SCOPED_TRACE(style);
        engine::Random a(9), b(9);
        std::set<std::string> seenA, seenB;
        const auto levels = foldingtools::GenerateStyle(style, 12, a, seenA);
        const auto again = foldingtools::GenerateStyle(style, 12, b, seenB);
        ASSERT_EQ(levels.size(), 12u);
        ASSERT_EQ(again.size(), 12u);
        const auto plan = foldingtools::PlanOf(style);
        std::set<std::string> shapes;
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].level, again[i].level) << i;
            EXPECT_EQ(levels[i].level.m_nLevelID, static_cast<int>(i) + 1);
            // The condition covers both tests, so just the first level of style 0, the tutorial,
            // may go down to 2 folds; the others keep to the plan's minimum.
            EXPECT_GE(levels[i].fewest, i == 0 && style == 0 ? 2 : plan.minFolds);
            EXPECT_LE(levels[i].fewest, plan.maxFolds);
            if (i) {
                EXPECT_GE(levels[i].fewest, levels[i - 1].fewest) << i;
            }
            // The insert reports false when an earlier level has the same canonical line, so a
            // turned or recoloured copy fails here.
            EXPECT_TRUE(shapes.insert(foldingtools::CanonicalLine(levels[i].level)).second) << i;
            if (style > 0) {
                EXPECT_GT(foldingtools::CountTraps(levels[i].level), 0) << i;
            }
        }
        if (style == 0) {
            EXPECT_EQ(levels[0].level, foldingtools::TutorialLevel());
        }
    }
}

TEST(FoldingLevelGenerator, ALevelTurnedOrRecolouredIsTheSamePuzzle) {
    std::string why;
    auto level = [&](const char* line) { return *folding::InitFlodModel(line, 1, why); };
    const std::string shape = foldingtools::CanonicalLine(level("2,3,R#R_t#Nil#G#G_t#G_t"));
    // The first level with both rows reversed, R renamed to B and G to GB.
    EXPECT_EQ(foldingtools::CanonicalLine(level("2,3,Nil#B_t#B#GB_t#GB_t#GB")),
              shape);                                                                 // mirrored, recoloured
    // Each row is a column of the first level, taken from right to left and read from the bottom
    // up, with the colours kept.
    EXPECT_EQ(foldingtools::CanonicalLine(level("3,2,G_t#Nil#G_t#R_t#G#R")), shape);  // turned
    // One cell changes from G_t to R_t. No consistent renaming of colours undoes that, so it must
    // count as another puzzle.
    EXPECT_NE(foldingtools::CanonicalLine(level("2,3,R#R_t#Nil#G#G_t#R_t")), shape);
}

}  // namespace
