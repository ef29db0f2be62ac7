#pragma once
// The proof that a level can be won, in whole numbers: every piece's polygons lie on the 50-unit
// grid with edges along grid lines or cell diagonals, each is drawn whole by its fan from its
// first point, and together they cover every quarter of every cell of the board exactly once. Each
// piece then fits its place (inside the board), and the pieces, each on its own place, tile the
// board without overlap: dropping each one there wins.
#include <string>

#include "modes/block/jigsaw/rules/JigsawLevelModel.h"

namespace jigsaw {

struct ProofResult {
    bool solvable = false;
    std::string why;  // the first fault, when not solvable
    int movable = 0;  // the pieces the player places: the level's difficulty
    int pieces = 0;
};

ProofResult ProveLevel(const JigsawLevelModel& level);

}  // namespace jigsaw
