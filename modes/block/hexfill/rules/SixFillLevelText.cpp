/*
 * Turns level text into cell codes and back. Each line is split into columns and each column into
 * cells, which CellCode reads one by one; the line then ends up as a level or as a refusal
 * carrying its reason. A cell that cannot be read is graver than a refusal and ends the whole read
 * at once. FormatLevelLine writes cells in a form CellCode reads back to the same codes.
 */
#include "modes/block/hexfill/rules/SixFillLevelText.h"

#include "modes/common/LevelText.h"

namespace hexfill {

std::optional<int32_t> CellCode(std::string_view token) {
    std::string_view t = modes::text::Trim(token);
    if (auto v = modes::text::ToInt(t)) return *v;
    if (t.size() < 2) return std::nullopt;
    // Only the second character counts: "x2" gives (50 - 48) * 99 = 198. The unsigned cast keeps a
    // byte above 127 from turning negative.
    return (static_cast<int32_t>(static_cast<unsigned char>(t[1])) - 48) * 99;
}

modes::LevelFile<SixFillLevelModel> ParseLevelFile(std::string_view text, std::string_view fileName) {
    modes::LevelFile<SixFillLevelModel> out;
    const std::string file(fileName);
    int number = 0;
    for (std::string_view line : modes::text::SplitLines(text)) {
        ++number;
        const std::string where = file + " level " + std::to_string(number) + ": ";
        SixFillLevelModel level;
        std::string refused;
        bool anyToFill = false;
        auto columns = modes::text::Split(line, ',');
        if (static_cast<int>(columns.size()) > kMaxColumns)
            refused =
                where + std::to_string(columns.size()) + " columns, more than " + std::to_string(kMaxColumns);
        // A line that is too wide is still read to its end, so an unreadable cell in it stops the
        // file all the same. The first reason found is the one kept.
        for (std::string_view column : columns) {
            auto tokens = modes::text::Split(column, ';');
            if (refused.empty() && static_cast<int>(tokens.size()) > kMaxRows)
                refused = where + "a column of " + std::to_string(tokens.size()) + " rows, more than " +
                          std::to_string(kMaxRows);
            auto& cells = level.sixs.emplace_back();
            for (std::string_view token : tokens) {
                auto code = CellCode(token);
                if (!code) {
                    out.Stop(where + "the cell " + modes::text::Quote(token) +
                             " is neither a number nor a decoy mark; the rest of the file is not read");
                    return out;
                }
                if (*code > 0) anyToFill = true;
                cells.push_back(*code);
            }
        }
        if (refused.empty() && !anyToFill) refused = where + "no cell to fill";
        if (!refused.empty())
            out.AddRefused(refused);
        else
            out.Add(std::move(level));
    }
    return out;
}

std::string FormatLevelLine(const SixFillLevelModel& level) {
    std::string s;
    for (size_t w = 0; w < level.sixs.size(); ++w) {
        if (w) s += ',';
        for (size_t h = 0; h < level.sixs[w].size(); ++h) {
            if (h) s += ';';
            int32_t c = level.sixs[w][h];
            // CellCode takes a single digit after the mark, so piece 12 goes out as 1188; "x12"
            // would come back as 99.
            if (c >= 99 && c % 99 == 0 && c / 99 < 10)
                s += "x" + std::to_string(c / 99);
            else
                s += std::to_string(c);
        }
    }
    return s;
}

}  // namespace hexfill
