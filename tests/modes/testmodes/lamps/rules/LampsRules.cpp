/*
 * Parses a row from text and plays it: Apply flips lamps in the stored row, and Solved reads the
 * same row.
 */
#include "tests/modes/testmodes/lamps/rules/LampsRules.h"

#include <algorithm>

namespace testmodes::lamps {

std::optional<LampsLevel> ParseLampsLevel(std::string_view text, std::string& error) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    // Line ends are gone by now, so "1\n" counts as one lamp and a bare line end as an empty row.
    if (text.empty() || text.size() > 16) {
        error = "a row holds 1 to 16 lamps";
        return std::nullopt;
    }
    LampsLevel level;
    for (char c : text) {
        if (c != '0' && c != '1') {
            error = "a lamp is 0 or 1";
            return std::nullopt;
        }
        level.lit.push_back(c == '1');
    }
    return level;
}

bool LampsRow::Apply(LampsMove move) {
    if (move.lamp < 0 || move.lamp >= size()) return false;
    // The loop covers the lamp and both sides, skipping places outside the row: pressing 0 in 1011
    // tries -1, 0 and 1 and gives 0111.
    for (int i = move.lamp - 1; i <= move.lamp + 1; ++i)
        if (i >= 0 && i < size()) m_lit[static_cast<size_t>(i)] = !m_lit[static_cast<size_t>(i)];
    return true;
}

bool LampsRow::Solved() const {
    return std::all_of(m_lit.begin(), m_lit.end(), [](bool b) { return b; });
}

}  // namespace testmodes::lamps
