#pragma once
// What a level means once read: its pieces with their identifiers (the decoy piece renumbering
// those after it), each piece's cells and bounds, and the board's centre. Built afresh each time
// a level starts.
#include <array>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "modes/block/hexfill/rules/SixFillLevelModel.h"

namespace hexfill {

// (column, row) in the level's coordinates.
using Cell = std::pair<int, int>;

struct PieceTables {
    std::map<int, std::vector<Cell>> sixsDict;  // identifier -> its cells in scan order
    std::vector<int> sixsList;                  // identifiers, ascending: tray and colour order
    // identifier -> largest column, smallest column, bottom row, top row
    std::map<int, std::array<int, 4>> sixsMaxMinDict;
    // identifier -> [2] a column of the bottom row, [3] a column of the top row (only their parity counts)
    std::map<int, std::array<int, 4>> sixsMaxMinDict2;
    int confusingVal = 0;  // the decoy piece; 0 when none
    int indexOffset = 0;
    // The board's bounds over obstacles and pieces, as a piece's, and its centre.
    std::array<int, 4> boardMaxMin{};
    std::array<int, 4> boardMaxMin2{};
    float wMid = 0, hMid = 0;

    bool Has(int id) const { return sixsDict.count(id) > 0; }
    bool IsDecoy(int id) const { return confusingVal > 0 && id == confusingVal; }
    // Position in sixsList, or -1.
    int PositionOf(int id) const;
    bool TopOdd(int id) const { return (sixsMaxMinDict2.at(id)[3] & 1) != 0; }
    bool BottomOdd(int id) const { return (sixsMaxMinDict2.at(id)[2] & 1) != 0; }
};

PieceTables ReadPieces(const SixFillLevelModel& level);

// Entry i mod n of a list of n (colours, by a piece's position); the list must not be empty.
template <class T>
const T& GetColor(int i, const std::vector<T>& colors) {
    return colors[static_cast<std::size_t>(i) % colors.size()];
}

}  // namespace hexfill
