#pragma once
// Makes the shipped hexagon-fill levels. A level is a patch of a 9 x 6 grid of hexagons (the
// board's canonical frame: nine columns, six rows, so the board centres on the page), with a few
// obstacles, cut into pieces grown at random from seeds; some levels add a decoy, a part of one
// piece's shape marked on its cells. Pieces stay within three columns and two rows, so the tray
// holds up to twelve. Board size and piece count rise with the level's place over all styles;
// within a style the levels are ordered by size, pieces and the solver's effort.
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "modes/block/hexfill/rules/SixFillLevelModel.h"

namespace hexfilltools {

inline constexpr int kStyles = 25;
inline constexpr int kLevelsPerStyle = 30;
inline constexpr uint32_t kSeed = 61;
inline constexpr int kGridColumns = 9;
inline constexpr int kGridRows = 6;
inline constexpr int kMaxPieces = 12;

// What level `index` (from 0) of `total` asks for.
struct LevelTarget {
    int cells = 0;   // to fill
    int pieces = 0;  // without the decoy
    int obstacles = 0;
    bool decoy = false;
};
LevelTarget TargetOf(int index, int total);

// The first level of the first style: two pieces of three on a small patch, the tutorial's board.
hexfill::SixFillLevelModel TutorialLevel();

// One level for the target, or an empty model when this try failed (the caller tries again).
hexfill::SixFillLevelModel TryLevel(const LevelTarget& target, engine::Random& random);

// Whether the tray lays every piece inside its panel without two pieces touching.
bool TrayFits(const hexfill::SixFillLevelModel& level);

struct GeneratedLevel {
    hexfill::SixFillLevelModel level;
    int cells = 0, pieces = 0;
    uint64_t effort = 0;  // the solver's placements tried
};

// The levels of style `style` (from 0), proved by the solver; lines in `seen` are not used again.
std::vector<GeneratedLevel> GenerateStyle(int style, engine::Random& random, std::set<std::string>& seen);

// The command line: [--out DIR] [--seed N]; writes sixfill_1.txt to sixfill_25.txt.
int RunLevelGenerator(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace hexfilltools
