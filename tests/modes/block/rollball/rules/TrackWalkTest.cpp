// The track check: every tile code entered from every side, the board's edges, the start
// terminals, and the hint pictures along a solution.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "modes/block/rollball/rules/RollBallGeometry.h"
#include "modes/block/rollball/rules/TileCodes.h"
#include "modes/block/rollball/rules/TrackWalk.h"
#include "tests/modes/block/rollball/rules/RollBallFixtures.h"

namespace {

using namespace rollball;
using D = MoveDirection;

const char* Name(D d) {
    switch (d) {
        case D::up:
            return "up";
        case D::down:
            return "down";
        case D::right:
            return "right";
        case D::left:
            return "left";
    }
    return "?";
}

// What entering a tile does, as the rules list it by the ball's direction of travel.
struct Entry {
    std::set<int> complete;
    std::map<D, std::set<int>> turn;  // the codes the ball leaves in each direction
};
const std::map<D, Entry>& Table() {
    static const std::map<D, Entry> table{
        {D::right, {{4, 8}, {{D::right, {10, 17}}, {D::down, {13, 20}}, {D::up, {14, 21}}}}},
        {D::left, {{2, 6}, {{D::left, {10, 17}}, {D::up, {11, 18}}, {D::down, {12, 19}}}}},
        {D::up, {{3, 7}, {{D::up, {9, 16}}, {D::right, {12, 19}}, {D::left, {13, 20}}}}},
        {D::down, {{1, 5}, {{D::down, {9, 16}}, {D::right, {11, 18}}, {D::left, {14, 21}}}}},
    };
    return table;
}

// The start terminal whose opening faces `d`, and the end terminal whose opening faces it.
int StartFacing(D d) {
    return d == D::up ? 1 : d == D::right ? 2 : d == D::down ? 3 : 4;
}
int EndFacing(D d) {
    return StartFacing(d) + 4;
}

TEST(TrackWalk, EveryCodeEnteredFromEverySide) {
    // The tile under test in the centre of 3 x 3; the ball comes from the start terminal on the
    // side it enters by; an end terminal faces the centre on each other side, so the cell the ball
    // reaches after the tile tells the way the tile turned it.
    for (const auto& [travel, entry] : Table()) {
        for (int code = 0; code <= 23; ++code) {
            SCOPED_TRACE(std::string("travelling ") + Name(travel) + " into code " + std::to_string(code));
            std::vector<int> cells(9, 15);
            const int startCell = Neighbour(4, Opposite(travel), 3, 3);
            cells[static_cast<size_t>(startCell)] = StartFacing(travel);
            for (const D d : kDirections)
                if (d != Opposite(travel))
                    cells[static_cast<size_t>(Neighbour(4, d, 3, 3))] = EndFacing(Opposite(d));
            cells[4] = code;
            const TrackWalk walk = WalkTrack(cells, 3, 3, startCell);

            if (entry.complete.contains(code)) {
                EXPECT_TRUE(walk.complete);
                EXPECT_EQ(walk.cells, (std::vector<int>{startCell, 4}));
                continue;
            }
            std::optional<D> out;
            for (const auto& [d, codes] : entry.turn)
                if (codes.contains(code)) out = d;
            if (!out) {
                EXPECT_FALSE(walk.complete);
                continue;
            }
            EXPECT_TRUE(walk.complete);
            EXPECT_EQ(walk.cells, (std::vector<int>{startCell, 4, Neighbour(4, *out, 3, 3)}));
        }
    }
}

TEST(TrackWalk, TheBoardsEdgesEndTheTrack) {
    struct Case {
        const char* name;
        rollball::RollBallLevelModel level;
        bool complete;
    };
    const Case cases[] = {
        // A straight in the last column does not lead into the next row's first cell, even when it
        // is a terminal open to the left.
        {"no wrap past the last column", rollballtest::Level(3, {15, 2, 10, 8, 15, 15}, {1, 2}), false},
        {"no wrap before the first column", rollballtest::Level(3, {15, 15, 6, 10, 4, 15}, {4, 3}), false},
        {"off the top", rollballtest::Level(2, {1, 15, 15, 5}, {0}), false},
        {"off the bottom", rollballtest::Level(2, {5, 15, 15, 3}, {3}), false},
        {"the same row completes", rollballtest::Level(3, {2, 10, 8, 15, 15, 15}, {0, 1, 2}), true},
        // A track that runs into a start terminal facing it also completes.
        {"into a start terminal", rollballtest::Level(2, {2, 4, 15, 15}, {0, 1}), true},
        {"an empty cell on the way", rollballtest::Level(3, {2, 0, 8, 15, 15, 15}, {0, 1, 2}), false},
        {"a closed side", rollballtest::Level(3, {2, 9, 8, 15, 15, 15}, {0, 1, 2}), false},
        {"a terminal facing away", rollballtest::Level(3, {2, 10, 6, 15, 15, 15}, {0, 1, 2}), false},
        {"no start terminal", rollballtest::Level(3, {10, 10, 8, 15, 15, 15}, {0, 1, 2}), false},
    };
    for (const Case& c : cases) {
        const auto& l = c.level;
        EXPECT_EQ(WalkTrack(l.data, l.widthNum, l.heightNum, l.succPath.front()).complete, c.complete)
            << c.name;
    }
}

TEST(TrackWalk, ALongTrackIsWalkedInRollingOrder) {
    // Down from the start, right along the middle row, up into the end terminal.
    const auto l = rollballtest::Level(3,
                                       {3, 15, 7,    //
                                        11, 10, 14,  //
                                        15, 15, 15},
                                       {0, 3, 4, 5, 2});
    const TrackWalk walk = WalkTrack(l.data, 3, 3, 0);
    EXPECT_TRUE(walk.complete);
    EXPECT_EQ(walk.cells, (std::vector<int>{0, 3, 4, 5, 2}));
}

TEST(HintCodes, TheEndsShowTheirTilesAndTheCellsBetweenTheJoin) {
    struct Case {
        const char* name;
        int width;
        std::vector<int> path;
        std::vector<int> codes;
    };
    // Cells of a 4-wide board; the ends show the level's tiles there (0 where there is none).
    const Case cases[] = {
        {"right then down", 4, {0, 1, 5, 9}, {7, 13, 9, 0}},
        {"straight across", 4, {0, 1, 2, 3}, {7, 10, 10, 0}},
        {"left then up", 4, {6, 5, 1, 0}, {0, 11, 13, 7}},
        {"down then right", 4, {1, 5, 6, 7}, {0, 11, 10, 0}},
        {"left then down", 4, {3, 2, 6, 10}, {0, 12, 9, 0}},
        {"up then right", 4, {9, 5, 6, 7}, {0, 12, 10, 0}},
        {"up then left", 4, {10, 6, 5, 4}, {0, 13, 10, 15}},
        {"right then up", 4, {8, 9, 5, 1}, {0, 14, 9, 0}},
        {"down then left", 4, {2, 6, 5, 4}, {0, 14, 10, 15}},
        {"a jump shows nothing", 4, {0, 1, 3, 7}, {7, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        rollball::RollBallLevelModel level;
        level.widthNum = c.width;
        level.heightNum = 3;
        level.data.assign(12, 0);
        level.data[0] = 7;
        level.data[4] = 15;
        level.succPath = c.path;
        EXPECT_EQ(HintCodes(level), c.codes) << c.name;
    }
}

TEST(TileCodes, OnlyTheLoosePiecesAndTheLooseBlankSlide) {
    for (int code = 0; code <= 23; ++code)
        EXPECT_EQ(IsMovable(code), (code >= 9 && code <= 14) || code == 22) << code;
}

TEST(TileCodes, EachCodeLooksAsItsOpeningsRun) {
    // The unturned terminal opens left, the straight runs top to bottom, the bend joins top and
    // right, all turned counter-clockwise: the picture must open where the ball passes.
    for (int code = 1; code <= 22; ++code) {
        const TileLook look = LookOf(code);
        std::vector<Vec2> ends;
        if (look.track == Track::Terminal) ends = {Rotate({-1, 0}, look.rotation)};
        if (look.track == Track::Line) ends = {Rotate({0, 1}, look.rotation), Rotate({0, -1}, look.rotation)};
        if (look.track == Track::Bend) ends = {Rotate({0, 1}, look.rotation), Rotate({1, 0}, look.rotation)};
        int sides = 0;
        for (const Vec2 e : ends) {
            if (e.y > 0.5f) sides |= kTop;
            if (e.y < -0.5f) sides |= kBottom;
            if (e.x > 0.5f) sides |= kRight;
            if (e.x < -0.5f) sides |= kLeft;
        }
        EXPECT_EQ(sides, Openings(code)) << code;
        const Background bg = IsTerminal(code)  ? Background::Terminal
                              : IsMovable(code) ? Background::Normal
                                                : Background::Fixed;
        EXPECT_EQ(look.background, bg) << code;
    }
    EXPECT_EQ(LookOf(0).background, Background::Unchanged);
    EXPECT_EQ(LookOf(23).track, Track::Unchanged);
    EXPECT_FALSE(LookOf(15).HasHint());
    EXPECT_FALSE(LookOf(22).HasHint());
}

}  // namespace
