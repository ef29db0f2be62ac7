// The escape generator: levels of the fewest moves asked for, in order, none alike under turning
// or mirroring, each read back by the game's parser; the same seed makes the same levels.
#include <gtest/gtest.h>

#include <set>

#include "app/tools/escape/EscapeLevelGenerator.h"
#include "modes/block/escape/rules/EscapeLevelText.h"
#include "modes/block/escape/rules/EscapeSolver.h"

namespace {

using escapetools::GeneratedLevel;
using escapetools::StylePlan;

const StylePlan kSmall{"small", 5, 3, 5, 2, 6};

std::vector<GeneratedLevel> Make(uint32_t seed, bool tutorialFirst, std::set<std::string>& seen) {
    engine::Random random(seed);
    return escapetools::GenerateStyle(kSmall, 8, tutorialFirst, random, seen);
}

TEST(EscapeLevelGenerator, MakesTheFewestMovesAskedForInRisingOrder) {
    std::set<std::string> seen;
    const auto levels = Make(5, true, seen);
    ASSERT_EQ(levels.size(), 8u);
    EXPECT_EQ(levels[0].level, escapetools::TutorialLevel());
    std::string lines;
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& made = levels[i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(made.level.m_nLevelID, static_cast<int>(i) + 1);
        EXPECT_EQ(made.moves, escapetools::TargetMoves(kSmall, static_cast<int>(i), 8));
        const auto solved = escape::Solve(made.level);
        ASSERT_EQ(solved.outcome, escape::SolveResult::Outcome::Solved);
        EXPECT_EQ(solved.moves, made.moves);
        lines += escape::FormatLevelLine(made.level) + "\n";
    }
    EXPECT_EQ(seen.size(), 8u);
    // The file the generator writes reads back whole.
    const auto file = escape::ParseLevelFile(lines, "small");
    EXPECT_TRUE(file.errors.empty()) << (file.errors.empty() ? "" : file.errors[0]);
    ASSERT_EQ(file.Count(), 8);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(*file.Find(n), levels[static_cast<size_t>(n - 1)].level);
}

TEST(EscapeLevelGenerator, TheSameSeedMakesTheSameLevelsAndKnownBoardsAreNotMadeAgain) {
    std::set<std::string> a, b;
    const auto first = Make(9, false, a);
    const auto again = Make(9, false, b);
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].level, again[i].level) << i;
    // With the first run's boards known, a second run of the same seed makes other ones.
    const auto other = Make(9, false, a);
    std::set<std::string> firstKeys;
    for (const auto& level : first) firstKeys.insert(escapetools::CanonicalKey(level.level));
    for (const auto& level : other) EXPECT_EQ(firstKeys.count(escapetools::CanonicalKey(level.level)), 0u);
}

TEST(EscapeLevelGenerator, KnowsABoardTurnedOrMirrored) {
    const auto level = escapetools::TutorialLevel();  // door on the right of row 2
    auto mirrored = level;                            // columns swapped: the door on the left
    mirrored.m_nMapOut = 10;
    mirrored.m_listEscapeCellData[0].m_listPosIndex = {13, 14};
    mirrored.m_listEscapeCellData[1].m_listPosIndex = {7, 12};
    auto turned = level;  // a quarter turn: the door on top, the escape block upright
    turned.m_nMapOut = 22;
    turned.m_listEscapeCellData[0] = {escape::kVertical, {2, 7}, 0, true};
    turned.m_listEscapeCellData[1] = {escape::kHorizontal, {11, 12}, 1, false};
    auto other = level;
    other.m_listEscapeCellData[1].m_listPosIndex = {2, 7};  // out of the way: a board of its own
    const std::string key = escapetools::CanonicalKey(level);
    EXPECT_EQ(escapetools::CanonicalKey(mirrored), key);
    EXPECT_EQ(escapetools::CanonicalKey(turned), key);
    EXPECT_NE(escapetools::CanonicalKey(other), key);
}

TEST(EscapeLevelGenerator, RandomBoardsAreLevelsTheGameAccepts) {
    engine::Random random(3);
    for (int i = 0; i < 40; ++i) {
        const auto board = escapetools::RandomBoard(escapetools::ShippedStyles()[4], 10, random);
        std::string error;
        EXPECT_TRUE(escape::CheckLevel(board, error)) << i << ": " << error;
    }
}

}  // namespace
