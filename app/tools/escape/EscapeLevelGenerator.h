#pragma once
// Makes the shipped escape levels. A style's levels come from random boards of its size: each
// board's blocks are laid at random (none across the door's line where it could never leave),
// every position reachable from them is explored, and the fewest moves from each position are
// counted back from the positions where the door is open. A style asks for levels of rising
// fewest moves; each is the position at that count of a board not used before, no two levels
// alike under turning or mirroring. The first style's first level is the tutorial's board.
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "modes/block/escape/rules/EscapeLevelModel.h"

namespace escapetools {

inline constexpr int kLevelsPerStyle = 30;
inline constexpr uint32_t kSeed = 29;

struct StylePlan {
    const char* package;       // the level file's base name
    int side;                  // square boards
    int blocksFrom, blocksTo;  // ordinary blocks on a random board
    int movesFrom, movesTo;    // the fewest moves rise from the first level to the last
};

// The shipped styles in catalogue order (801 to 810, 812).
const std::vector<StylePlan>& ShippedStyles();

// The fewest moves asked of level `index` (from 0) of `count`.
int TargetMoves(const StylePlan& plan, int index, int count);

// The first level's board: the tutorial points at its two blocks.
escape::EscapeLevelModel TutorialLevel();

// One random board of the style's size: the escape block in the door's line and up to
// `blocks` ordinary blocks of two or three cells.
escape::EscapeLevelModel RandomBoard(const StylePlan& plan, int blocks, engine::Random& random);

// The same level whatever its turn or mirror and the order of its blocks.
std::string CanonicalKey(const escape::EscapeLevelModel& level);

struct GeneratedLevel {
    escape::EscapeLevelModel level;
    int moves = 0;  // the fewest, the escape included
};

// `count` levels of the style, numbered from 1, their fewest moves TargetMoves of their index;
// keys already in `seen` are not used and the new ones are added. Throws when `maxBoards`
// random boards do not give them.
std::vector<GeneratedLevel> GenerateStyle(const StylePlan& plan, int count, bool tutorialFirst,
                                          engine::Random& random, std::set<std::string>& seen,
                                          int maxBoards = 200'000);

// The command line: [--out DIR] [--seed N]; writes one file per shipped style.
int RunLevelGenerator(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace escapetools
