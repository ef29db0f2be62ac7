// The solver: the fewest moves (slides and the escape) on positions whose answer is known, the
// same count as a plain search over the board's own move test, and a way the board plays.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "modes/block/escape/rules/EscapeBoard.h"
#include "modes/block/escape/rules/EscapeLevelText.h"
#include "modes/block/escape/rules/EscapeSolver.h"
#include "tests/modes/block/escape/rules/EscapePlainSearch.h"
#include "tests/modes/block/escape/rules/EscapePlay.h"
#include "tests/modes/block/escape/rules/EscapeTestLevels.h"

namespace {

using escape::ENUM_DIRECTION;
using escape::EscapeBoard;
using escape::EscapeLevelModel;
using escape::SolveResult;
using escapetest::H;
using escapetest::MakeLevel;
using escapetest::V;
using Outcome = SolveResult::Outcome;

// The fewest moves by a plain search over whole levels, each slide checked by the board's move
// test and the door by its win test: the reference the solver must match.
int ReferenceMoves(const EscapeLevelModel& start) {
    std::map<std::vector<std::vector<int>>, int> seen;
    std::deque<EscapeLevelModel> queue{start};
    auto key = [](const EscapeLevelModel& l) {
        std::vector<std::vector<int>> k;
        for (const auto& b : l.m_listEscapeCellData) k.push_back(b.m_listPosIndex);
        return k;
    };
    seen[key(start)] = 0;
    while (!queue.empty()) {
        const EscapeLevelModel level = queue.front();
        queue.pop_front();
        const int depth = seen[key(level)];
        EscapeBoard board;
        board.Start(level, false);
        if (board.EscapeOpen()) return depth + 1;
        for (size_t b = 0; b < level.m_listEscapeCellData.size(); ++b)
            for (ENUM_DIRECTION d : {ENUM_DIRECTION::EM_UP, ENUM_DIRECTION::EM_DOWN, ENUM_DIRECTION::EM_LEFT,
                                     ENUM_DIRECTION::EM_RIGHT})
                for (int n = 1; board.CanMove(static_cast<int>(b), d, n); ++n) {
                    EscapeLevelModel next = level;
                    const int step = d == ENUM_DIRECTION::EM_UP     ? level.m_nColumn
                                     : d == ENUM_DIRECTION::EM_DOWN ? -level.m_nColumn
                                     : d == ENUM_DIRECTION::EM_LEFT ? -1
                                                                    : 1;
                    for (int& cell : next.m_listEscapeCellData[b].m_listPosIndex) cell += step * n;
                    if (seen.emplace(key(next), depth + 1).second) queue.push_back(next);
                }
    }
    return 0;
}

TEST(EscapeSolver, FindsTheFewestMovesOnPositionsWhoseAnswerIsKnown) {
    struct Case {
        const char* what;
        EscapeLevelModel level;
        Outcome outcome;
        int moves;
    };
    const Case cases[] = {
        {"the door is open", MakeLevel(6, 6, 17, {{H, {12, 13}, true}, {V, {2, 8}}}), Outcome::Solved, 1},
        {"the tutorial's one slide", escapetest::TutorialLevel(), Outcome::Solved, 2},
        // The vertical block clears row 2 only two cells down or one up, each way behind another block.
        {"one block behind another",
         MakeLevel(6, 6, 17, {{H, {12, 13}, true}, {V, {14, 20}}, {H, {7, 8}}, {H, {26, 27}}}),
         Outcome::Solved, 3},
        // The vertical block's way down is shut for good; up needs the block above it two cells left.
        {"room made two cells away",
         MakeLevel(
             6, 6, 17,
             {{H, {12, 13}, true}, {V, {15, 21}}, {H, {27, 28}}, {V, {29, 35}}, {V, {3, 9}}, {H, {4, 5}}}),
         Outcome::Solved, 3},
        // A chain: the vertical block on 22 and 28 goes down three cells (one or two would shut row
        // 2), the block above the first vertical one right, that one up, and out.
        {"a chain of three",
         MakeLevel(
             6, 6, 17,
             {{H, {12, 13}, true}, {V, {14, 20}}, {V, {2, 8}}, {H, {26, 27}}, {H, {24, 25}}, {V, {22, 28}}}),
         Outcome::Solved, 4},
        // A horizontal block in the door's row never leaves it.
        {"shut for good", MakeLevel(6, 6, 17, {{H, {12, 13}, true}, {H, {15, 16}}, {V, {2, 8}}}),
         Outcome::NoSolution, 0},
    };
    for (const Case& c : cases) {
        const SolveResult r = escape::Solve(c.level);
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        if (r.outcome != Outcome::Solved) continue;
        EXPECT_EQ(r.moves, c.moves) << c.what;
        EXPECT_EQ(ReferenceMoves(c.level), c.moves) << c.what;
        EXPECT_EQ(static_cast<int>(r.slides.size()), r.moves - 1) << c.what;
        EXPECT_TRUE(escapetest::PlaysOut(c.level, r.slides)) << c.what;
        EXPECT_GE(r.states, 1) << c.what;
    }
}

TEST(EscapeSolver, StopsAtItsBudget) {
    // Four moves: no position one slide away is open or one slide from it.
    const auto level = MakeLevel(
        6, 6, 17,
        {{H, {12, 13}, true}, {V, {14, 20}}, {V, {2, 8}}, {H, {26, 27}}, {H, {24, 25}}, {V, {22, 28}}});
    ASSERT_EQ(escape::Solve(level).moves, 4);
    const SolveResult r = escape::Solve(level, 3);
    EXPECT_EQ(r.outcome, Outcome::OutOfStates);
    EXPECT_LT(r.states, 100);  // the start and the positions one slide away
    EXPECT_TRUE(r.slides.empty());
}

// Random small levels, each counted by the solver, by the plain search over the board's rules and
// by the exploration the generator uses: all three agree, and the solver's way plays out.
TEST(EscapeSolver, AgreesWithASearchOverTheBoardsOwnRulesOnRandomLevels) {
    uint32_t seed = 7;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    int solved = 0, shut = 0;
    for (int round = 0; round < 60; ++round) {
        const int w = 4 + next(2), h = 4 + next(2);
        const int row = 1 + next(h - 2);
        EscapeLevelModel level = MakeLevel(w, h, row * w + w - 1, {{H, {row * w, row * w + 1}, true}});
        std::vector<bool> taken(static_cast<size_t>(w * h), false);
        taken[static_cast<size_t>(row * w)] = taken[static_cast<size_t>(row * w + 1)] = true;
        for (int tries = 0; tries < 40 && level.m_listEscapeCellData.size() < 7; ++tries) {
            const bool horizontal = next(2) == 0;
            const int length = 2 + next(2);
            const int r = next(h - (horizontal ? 0 : length - 1)),
                      c = next(w - (horizontal ? length - 1 : 0));
            if (horizontal && r == row) continue;
            std::vector<int> cells;
            for (int j = 0; j < length; ++j) cells.push_back(horizontal ? r * w + c + j : (r + j) * w + c);
            if (std::any_of(cells.begin(), cells.end(), [&](int x) { return taken[static_cast<size_t>(x)]; }))
                continue;
            for (int x : cells) taken[static_cast<size_t>(x)] = true;
            escape::EscapeCellDataModel block;
            block.m_nDirection = horizontal ? H : V;
            block.m_listPosIndex = cells;
            level.m_listEscapeCellData.push_back(block);
        }
        const escape::SlideSpace space(level);
        const SolveResult r = escape::Solve(level);
        const int reference = ReferenceMoves(level);
        const escape::Reach reach = escape::Explore(space, space.Start());
        ASSERT_TRUE(reach.complete);
        if (reference == 0) {
            EXPECT_EQ(r.outcome, Outcome::NoSolution) << round;
            EXPECT_EQ(reach.toOpen[0], -1) << round;
            ++shut;
            continue;
        }
        ++solved;
        ASSERT_EQ(r.outcome, Outcome::Solved) << round;
        // The packed search and the one a byte a block find the same positions in the same order.
        EXPECT_EQ(escape::SolveByBytes(space).slides, r.slides) << round;
        const escape::Reach bytes = escape::ExploreByBytes(space, space.Start());
        EXPECT_EQ(bytes.states, reach.states) << round;
        EXPECT_EQ(bytes.toOpen, reach.toOpen) << round;
        EXPECT_EQ(r.moves, reference) << round;
        EXPECT_EQ(reach.toOpen[0] + 1, reference) << round;
        EXPECT_TRUE(escapetest::PlaysOut(level, r.slides)) << round;
        // Every position the exploration reached is counted as the solver counts it from there.
        for (size_t i = 0; i < reach.Count(); i += 1 + reach.Count() / 5) {
            const SolveResult from = escape::Solve(space.LevelAt(reach.State(i)));
            EXPECT_EQ(from.outcome == Outcome::Solved ? from.moves : 0, reach.toOpen[i] + 1)
                << round << " " << i;
        }
    }
    EXPECT_GT(solved, 20);
    EXPECT_GT(shut, 0);
}

// Random crowded boards of 3 to 8 cells a side, the door on each of the four edges, blocks of one
// to three cells: the solver's count is the plain search's, its way plays out, and the search a
// byte a block finds the same way.
TEST(EscapeSolver, CountsAsAPlainSearchOnCrowdedBoardsWithTheDoorOnEachSide) {
    uint32_t seed = 2024;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    std::map<ENUM_DIRECTION, int> solvedBySide;
    int longest = 0, shut = 0;
    for (int round = 0; round < 400; ++round) {
        const int w = 3 + next(6), h = 3 + next(6);
        if (w * h > 64) continue;
        // The escape block lies along its line to the door (0 right, 1 left, 2 up, 3 down), off the
        // corners, where the door would be on the other edge.
        const int side = next(4);
        const bool across = side < 2;
        const int span = across ? w : h, lines = across ? h : w;
        const int line = 1 + next(lines - 2), length = 1 + next(std::min(3, span - 1));
        const int at = next(span - length + 1);
        const int door = side == 0   ? line * w + w - 1
                         : side == 1 ? line * w
                         : side == 2 ? (h - 1) * w + line
                                     : line;
        std::vector<int> cells;
        for (int j = 0; j < length; ++j) cells.push_back(across ? line * w + at + j : (at + j) * w + line);
        EscapeLevelModel level = MakeLevel(w, h, door, {{across ? H : V, cells, true}});
        std::vector<bool> taken(static_cast<size_t>(w * h), false);
        for (int c : cells) taken[static_cast<size_t>(c)] = true;
        const size_t want = 2 + static_cast<size_t>(next(14));
        for (int tries = 0; tries < 200 && level.m_listEscapeCellData.size() < want; ++tries) {
            const bool horizontal = next(2) == 0;
            const int n = 1 + next(3);
            if (n > (horizontal ? w : h)) continue;
            const int r = next(horizontal ? h : h - n + 1), c = next(horizontal ? w - n + 1 : w);
            std::vector<int> block;
            for (int j = 0; j < n; ++j) block.push_back(horizontal ? r * w + c + j : (r + j) * w + c);
            if (std::any_of(block.begin(), block.end(), [&](int x) { return taken[static_cast<size_t>(x)]; }))
                continue;
            for (int x : block) taken[static_cast<size_t>(x)] = true;
            escape::EscapeCellDataModel b;
            b.m_nDirection = horizontal ? H : V;
            b.m_listPosIndex = block;
            level.m_listEscapeCellData.push_back(b);
        }
        std::string error;
        ASSERT_TRUE(escape::CheckLevel(level, error)) << round << ": " << error;
        const SolveResult r = escape::Solve(level, 100'000);
        const std::optional<int> plain = escapetest::PlainMoves(level, 100'000);
        if (r.outcome == Outcome::OutOfStates || !plain) continue;
        if (*plain == 0) {
            EXPECT_EQ(r.outcome, Outcome::NoSolution) << round;
            ++shut;
            continue;
        }
        ASSERT_EQ(r.outcome, Outcome::Solved) << round;
        EXPECT_EQ(r.moves, *plain) << round;
        EXPECT_EQ(escape::SolveByBytes(escape::SlideSpace(level)).slides, r.slides) << round;
        EXPECT_TRUE(escapetest::PlaysOut(level, r.slides)) << round;
        ++solvedBySide[escape::DoorSide(door, w, h)];
        longest = std::max(longest, r.moves);
    }
    for (ENUM_DIRECTION d :
         {ENUM_DIRECTION::EM_UP, ENUM_DIRECTION::EM_DOWN, ENUM_DIRECTION::EM_LEFT, ENUM_DIRECTION::EM_RIGHT})
        EXPECT_GT(solvedBySide[d], 20) << static_cast<int>(d);
    EXPECT_GT(shut, 10);
    EXPECT_GE(longest, 8);
}

// Boards past one word of cells, or blocks whose places do not fit a 32-bit key, take the other
// forms of the search; all of them count the same.
TEST(EscapeSolver, LargeBoardsAndManyBlocksAreCountedTheSame) {
    struct Case {
        const char* what;
        EscapeLevelModel level;
    };
    // 9 x 9: 81 cells.
    const auto wide =
        MakeLevel(9, 9, 44, {{H, {36, 37}, true}, {V, {39, 48}}, {H, {57, 58, 59}}, {V, {40, 49}}});
    // 8 x 8 with 16 blocks of two cells: 7 places each, more keys than 32 bits hold.
    std::initializer_list<escapetest::B> many = {
        {H, {24, 25}, true}, {V, {26, 34}}, {V, {27, 35}}, {H, {0, 1}},   {H, {2, 3}},   {H, {4, 5}},
        {V, {6, 14}},        {V, {7, 15}},  {H, {8, 9}},   {H, {10, 11}}, {H, {12, 13}}, {H, {48, 49}},
        {H, {50, 51}},       {H, {52, 53}}, {V, {54, 62}}, {V, {31, 39}}};
    const Case cases[] = {{"9 x 9", wide}, {"16 blocks", MakeLevel(8, 8, 31, many)}};
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(escape::CheckLevel(c.level, error)) << c.what << ": " << error;
        const escape::SlideSpace space(c.level);
        const SolveResult packed = escape::Solve(c.level, 300'000);
        const SolveResult bytes = escape::SolveByBytes(space, 300'000);
        ASSERT_EQ(packed.outcome, Outcome::Solved) << c.what;
        EXPECT_EQ(bytes.outcome, Outcome::Solved) << c.what;
        EXPECT_EQ(packed.slides, bytes.slides) << c.what;
        EXPECT_TRUE(escapetest::PlaysOut(c.level, packed.slides)) << c.what;
    }
}

}  // namespace
