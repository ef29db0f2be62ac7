#pragma once
// An exact placement search: puts every piece but the decoy onto the board, each moved as a
// drag moves it (the shadow's parity rule), until no cell is left empty. Its count of tried
// placements measures a level's difficulty.
#include <cstdint>
#include <optional>
#include <vector>

#include "modes/block/hexfill/rules/SixFillLevelModel.h"

namespace hexfill {

struct Placement {
    int id = 0;
    int w = 0, h = 0;  // the cell under the piece's first cell
    bool operator==(const Placement&) const = default;
};

struct SolveResult {
    std::optional<std::vector<Placement>> solution;  // in the order found
    uint64_t nodes = 0;                              // placements tried
    int solutions = 0;                               // found, up to the limit asked
};

// `maxSolutions` > 1 keeps searching, to tell a level with one way from one with several;
// `nodeLimit` ends a search that has tried that many placements.
SolveResult SolveLevel(const SixFillLevelModel& level, int maxSolutions = 1, uint64_t nodeLimit = 50'000'000);

// Replays placements through the board's rules; true when every one fits and the board is full.
bool CheckSolution(const SixFillLevelModel& level, const std::vector<Placement>& placements);

}  // namespace hexfill
