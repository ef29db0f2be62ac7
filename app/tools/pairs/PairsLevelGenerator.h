#pragma once
// Makes pairs levels: a random partition of the whole grid into paths of at least three cells,
// each path one pair whose stored solution it is. A random path through every cell is cut into
// pieces, then the pieces trade end cells and turn about their own cells until their terminals
// are spread out and few paths touch themselves (a path that touches itself offers a shortcut).
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "modes/line/pairs/rules/SquareLevelModel.h"

namespace pairsgen {

struct Pack {
    std::string name;  // base name of the level file
    int sideFrom = 5;  // sides rise from the first level to the last
    int sideTo = 5;
};

// The side of level `index` (0-based) of `count` in a pack.
int SideOf(const Pack& pack, int index, int count);

// One level of side x side with `pairs` pairs.
pairs::SquareLevelModel MakeLevel(engine::Random& random, int side, int pairs);

// The same level whatever its orientation and the order and direction of its lines.
std::string CanonicalKey(const pairs::SquareLevelModel& level);

// `count` levels for each pack, none equal to another of any pack up to turning and mirroring.
std::vector<std::vector<pairs::SquareLevelModel>> MakePacks(const std::vector<Pack>& packs, int count,
                                                            uint32_t seed);

// The level as a line of its file.
std::string LevelLine(const pairs::SquareLevelModel& level);

// The command line: --out-dir DIR --pack NAME=FROM-TO... [--seed N] [--count N]; writes one level
// file per pack. Returns 0, 1 when a pack could not be made or written, 2 for a command line it
// cannot use.
int RunLevelGenerator(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace pairsgen
