#pragma once
// Makes the shipped folding levels. A level is a solved board unfolded: seeds of a few colours
// are grown by random folds onto free cells until the board is solved, then every folded cell is
// unfolded back into a grey target asking for the colour that covered it, and the cells no fold
// reached become bricks. So each level's intended folds cover every target with its own colour;
// the solver (folding::Solve) measures it by its fewest folds, which sort a style's levels.
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "modes/block/folding/rules/FlodingLevelModel.h"
#include "modes/block/folding/rules/FlodingSolver.h"

namespace foldingtools {

inline constexpr int kStyleCount = 8;
inline constexpr int kLevelsPerStyle = 30;
inline constexpr uint32_t kSeed = 5;

// What the levels of a style are grown from: grids of rows x columns in the ranges, this many
// colours, and the range of fewest folds a level of the style must need.
struct StylePlan {
    int minRows, maxRows, minColumns, maxColumns;
    int minColours, maxColours;
    int minFolds, maxFolds;
};
StylePlan PlanOf(int style);  // style from 0

// A grown level and the folds it was grown by.
struct Grown {
    folding::FlodingLevelModel level;
    std::vector<folding::Fold> folds;
};
// Seeds of `colours` colours (one or two cells each) on a rows x columns grid, grown by `folds`
// random folds onto free cells, trimmed to the cells used. Nothing when the growth got stuck.
std::optional<Grown> GrowLevel(int rows, int columns, int colours, int folds, engine::Random& random);

// The first folds after which the level can no longer be solved.
int CountTraps(const folding::FlodingLevelModel& level);
// The level's line up to its turns, mirror images and colour names: two levels with the same
// one are the same puzzle, as the looks are dealt anew at every start anyway.
std::string CanonicalLine(const folding::FlodingLevelModel& level);

// The first level of the first style: the lesson's two folds, right then down.
folding::FlodingLevelModel TutorialLevel();

struct ShippedLevel {
    folding::FlodingLevelModel level;
    int fewest = 0;  // the solver's fewest folds
};
// The levels of one style, numbered from 1, sorted by fewest folds and then size; none is the
// same puzzle (CanonicalLine) as one in `seen`, which takes them. Past the first style each has
// a trap: a first fold after which it cannot be solved.
std::vector<ShippedLevel> GenerateStyle(int style, int count, engine::Random& random,
                                        std::set<std::string>& seen);

// The command line: [--out DIR] [--seed N]; writes flod_1.txt to flod_<kStyleCount>.txt.
int RunFoldingLevelGenerator(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace foldingtools
