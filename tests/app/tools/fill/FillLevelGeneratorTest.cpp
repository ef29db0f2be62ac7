// The generator of the shipped fill levels: its paths cover the grid, its levels are answered,
// distinct and the same for the same seed.
#include <gtest/gtest.h>

#include <set>

#include "app/tools/fill/FillLevelGenerator.h"
#include "modes/line/fill/rules/FillBoard.h"
#include "modes/line/fill/rules/FillLevelText.h"

namespace {

using filltools::GridSize;
using filltools::SizeOf;

// Checks the fill-level generator by its results: random paths that cover a grid, sizes that do
// not shrink, and whole styles whose answers are played through on a FillBoard. Cells are numbered
// row by row from 0, so cell c lies in row c / width and column c % width. Random draws come from
// an engine::Random with a fixed seed, and where two runs are compared each gets its own generator
// with the same seed, because drawing moves a generator on. CanonicalKey stands for a level up to
// turning and mirroring, and a set of these keys carries the levels already used from one
// GenerateStyle call to the next.
bool Adjacent(int a, int b, int width) {
    // A difference of 1 counts only within a row: at width 3, cells 2 and 3 differ by 1 but lie in
    // rows 0 and 1.
    return (std::abs(a - b) == width) || (std::abs(a - b) == 1 && a / width == b / width);
}

TEST(FillLevelGenerator, ARandomPathCoversEveryCellButTheHolesOnce) {
    struct Case {
        int width, height, holes;
    };
    // The last case is a single column, where the hole has to fall at an end, or it would cut the
    // path in two.
    const Case cases[] = {{3, 3, 0}, {4, 4, 2}, {5, 7, 4}, {9, 11, 12}, {1, 5, 1}};
    engine::Random random(7);
    for (const auto& c : cases) {
        for (int round = 0; round < 5; ++round) {
            auto grid = filltools::RandomGridPath(c.width, c.height, c.holes, random);
            const int cells = c.width * c.height;
            EXPECT_EQ(static_cast<int>(grid.holes.size()), c.holes);
            // The set starts with the holes, so a path cell that is a hole or comes twice fails to
            // insert, and the final size reaches the cell count only if no cell is left out.
            std::set<int> seen(grid.holes.begin(), grid.holes.end());
            for (size_t i = 0; i < grid.path.size(); ++i) {
                EXPECT_TRUE(grid.path[i] >= 0 && grid.path[i] < cells);
                EXPECT_TRUE(seen.insert(grid.path[i]).second) << "cell " << grid.path[i] << " twice";
                if (i) {
                    EXPECT_TRUE(Adjacent(grid.path[i - 1], grid.path[i], c.width)) << i;
                }
            }
            EXPECT_EQ(static_cast<int>(seen.size()), cells);
        }
    }
}

TEST(FillLevelGenerator, SizesRiseWithinAndAcrossStyles) {
    auto cells = [](GridSize s) { return s.width * s.height; };
    for (int style = 0; style < filltools::kStyleCount; ++style) {
        for (int i = 1; i < filltools::kLevelsPerStyle; ++i)
            EXPECT_LE(cells(SizeOf(style, i - 1)), cells(SizeOf(style, i))) << style << " " << i;
        // Only the first levels of neighbouring styles are compared, so a style may start smaller
        // than the one before it ended.
        if (style) {
            EXPECT_LE(cells(SizeOf(style - 1, 0)), cells(SizeOf(style, 0))) << style;
        }
    }
    // The checks above would pass if all sizes were equal; this one asks for real growth.
    EXPECT_LT(cells(SizeOf(0, 0)), cells(SizeOf(filltools::kStyleCount - 1, 0)));
}

TEST(FillLevelGenerator, AStyleIsDistinctAnsweredLevelsAndTheSameForTheSameSeed) {
    engine::Random a(5), b(5);
    const auto levels = filltools::GenerateStyle(2, 12, a);
    const auto again = filltools::GenerateStyle(2, 12, b);
    EXPECT_EQ(levels, again);
    ASSERT_EQ(levels.size(), 12u);
    std::set<std::string> lines;
    for (const auto& level : levels) {
        ASSERT_TRUE(level.answer);
        // Without its answer a line shows only the puzzle, so the same puzzle with two different
        // answers still counts as a repeat.
        auto unanswered = level;
        unanswered.answer.reset();
        EXPECT_TRUE(lines.insert(fill::FormatLevelLine(unanswered)).second) << fill::FormatLevelLine(level);
        fill::FillBoard board;
        ASSERT_TRUE(board.Start(level));
        board.TouchDown(level.point);
        // The touch has already taken the start, which is entry 0 of the answer, so the walk goes
        // on from entry 1.
        for (size_t i = 1; i < level.answer->size(); ++i) EXPECT_TRUE(board.Enter((*level.answer)[i]));
        EXPECT_TRUE(board.Solved()) << fill::FormatLevelLine(level);
    }
}

}  // namespace

// A level turned or mirrored is the same puzzle: one key for all eight forms, another for a
// different start or hole.
TEST(FillLevelGenerator, TurnedAndMirroredLevelsShareAKey) {
    using filltools::CanonicalKey;
    // 3 x 2: start at the top left (0), a hole at the bottom right (5).
    const auto key = CanonicalKey(3, 2, 0, {5});
    // The grid is 0 1 2 over 3 4 5. Mirroring sends column c to 2 - c, so start 0 becomes 2 and
    // hole 5 becomes 3. A clockwise quarter turn sends row r, column c to row c, column 1 - r: 0
    // becomes 1, and 5 (row 1, column 2) lands in row 2, column 0 of the 2-wide grid, which is 4.
    struct Case {
        const char* form;
        int width, height, start;
        std::vector<int> holes;
        bool same;
    } cases[] = {
        {"mirrored left to right", 3, 2, 2, {3}, true},
        {"upside down", 3, 2, 3, {2}, true},
        {"half a turn", 3, 2, 5, {0}, true},
        {"a quarter turn (2 x 3)", 2, 3, 1, {4}, true},
        {"transposed (2 x 3)", 2, 3, 0, {5}, true},
        {"another start", 3, 2, 1, {5}, false},
        {"another hole", 3, 2, 0, {4}, false},
        {"no hole", 3, 2, 0, {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanonicalKey(c.width, c.height, c.start, c.holes) == key, c.same) << c.form;
}

TEST(FillLevelGenerator, LevelsTakenByEarlierStylesAreNotMadeAgain) {
    std::set<filltools::LevelKey> taken;
    engine::Random a(5), b(5);
    const auto first = filltools::GenerateStyle(2, 12, a, &taken);
    EXPECT_EQ(taken.size(), 12u);
    // The same seed again would make the same levels; with them taken it must find others.
    const auto second = filltools::GenerateStyle(2, 12, b, &taken);
    // The set is filled as well as read: 12 keys a call, so 24 means that no key came twice.
    EXPECT_EQ(taken.size(), 24u);
    for (const auto& level : second)
        for (const auto& earlier : first)
            EXPECT_NE(filltools::CanonicalKey(level.width, level.height, level.point,
                                              level.blank.value_or(std::vector<int>{})),
                      filltools::CanonicalKey(earlier.width, earlier.height, earlier.point,
                                              earlier.blank.value_or(std::vector<int>{})));
}
