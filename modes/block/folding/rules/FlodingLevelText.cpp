/*
 * Turns level text into folding levels and back. ParseLevelFile cuts the text into lines, strips
 * each and passes it to InitFlodModel, which checks size, cell count and colours before it returns
 * a model. A line that fails does not stop the file: its error text is stored as a refused level
 * and reading goes on. ColourOf decides which names are valid, for this parser as well as for the
 * board.
 */
#include "modes/block/folding/rules/FlodingLevelText.h"

#include <cstdint>

#include "modes/common/LevelText.h"

namespace folding {

using modes::text::Quote;
using modes::text::Split;
using modes::text::ToInt;

Colour ColourOf(std::string_view name) {
    // The number is the place in kColorNames plus one, so "R", at index 1, becomes 2. NameOf
    // relies on the same order.
    for (size_t i = 0; i < kColorNames.size(); ++i)
        if (kColorNames[i] == name) return static_cast<Colour>(i + 1);
    if (name == kNil) return kNilColour;
    if (name == kGray) return kGrayColour;
    return -1;
}

std::string_view NameOf(Colour colour) {
    if (IsGroup(colour)) return kColorNames[static_cast<size_t>(colour - 1)];
    if (colour == kNilColour) return kNil;
    // An invalid colour such as -1 also comes out as "Gray", so only valid colours survive the way
    // there and back.
    return kGray;
}

FlodBlockModel FlodBlockModel::Init(std::string_view token) {
    const auto parts = Split(token, '_');
    // "R_t" gives a target asking for R and "R" a plain cell; "R_a_b" has three parts and is no
    // target either.
    return {std::string(parts[0]), parts.size() == 2};
}

std::string StripLevelLine(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    // Dropping '\r' lets files with Windows line ends parse like the others.
    for (char c : line)
        if (c != '\n' && c != ' ' && c != '\r') out += c;
    return out;
}

std::optional<FlodingLevelModel> InitFlodModel(std::string_view line, int level, std::string& error) {
    const auto fields = Split(line, ',');
    // Fields after the third are ignored.
    if (fields.size() < 3) {
        error = "the line " + Quote(line) + " does not hold rows, columns and cells";
        return std::nullopt;
    }
    const auto rows = ToInt(fields[0]), columns = ToInt(fields[1]);
    if (!rows || !columns) {
        error = "the size " + Quote(!rows ? fields[0] : fields[1]) + " is not a whole number";
        return std::nullopt;
    }
    if (*rows < 1 || *columns < 1 || *rows > kMaxSide || *columns > kMaxSide) {
        error = "a grid of " + std::to_string(*rows) + " x " + std::to_string(*columns) +
                " cells (each side must be 1 to " + std::to_string(kMaxSide) + ")";
        return std::nullopt;
    }
    const auto tokens = Split(fields[2], '#');
    const int64_t cells = static_cast<int64_t>(*rows) * *columns;
    if (static_cast<int64_t>(tokens.size()) != cells) {
        error = std::to_string(tokens.size()) + " cells for a grid of " + std::to_string(*rows) + " x " +
                std::to_string(*columns);
        return std::nullopt;
    }
    FlodingLevelModel model;
    model.m_nLevelID = level;
    model.m_nRow = *rows;
    model.m_nColumn = *columns;
    model.m_arrFlodBlockMap.reserve(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        FlodBlockModel cell = FlodBlockModel::Init(tokens[i]);
        const Colour colour = ColourOf(cell.m_Color);
        const std::string where = " at row " + std::to_string(i / static_cast<size_t>(*columns)) +
                                  ", column " + std::to_string(i % static_cast<size_t>(*columns));
        // "Gray" is refused too: a cell that starts grey is written as a target, with the colour
        // it asks for.
        if (colour < 0 || colour == kGrayColour) {
            error = "the cell " + Quote(tokens[i]) + where + " names no colour";
            return std::nullopt;
        }
        if (colour == kNilColour && cell.m_bTip) {
            error = "the brick " + Quote(tokens[i]) + where + " is marked as a target";
            return std::nullopt;
        }
        model.m_arrFlodBlockMap.push_back(std::move(cell));
    }
    return model;
}

modes::LevelFile<FlodingLevelModel> ParseLevelFile(std::string_view text, std::string_view source) {
    // An editor's byte-order mark is not part of the first level.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    modes::LevelFile<FlodingLevelModel> file;
    for (std::string_view piece : Split(text, '\n')) {
        const std::string line = StripLevelLine(piece);
        // Blank lines are skipped before the number is taken, so they do not shift the levels
        // after them.
        if (line.empty()) continue;
        const int level = file.Count() + 1;
        std::string error;
        if (auto model = InitFlodModel(line, level, error))
            file.Add(std::move(*model));
        else
            file.AddRefused(std::string(source) + ": level " + std::to_string(level) +
                            " is not a folding level (" + error + "); it cannot be played");
    }
    return file;
}

// The level's number is not written, since parsing takes it from the place in the file. A 1 x 2
// grid of a red cell and a green target becomes "1,2,R#G_t".
std::string FormatLevelLine(const FlodingLevelModel& model) {
    std::string line = std::to_string(model.m_nRow) + "," + std::to_string(model.m_nColumn) + ",";
    for (size_t i = 0; i < model.m_arrFlodBlockMap.size(); ++i) {
        const FlodBlockModel& cell = model.m_arrFlodBlockMap[i];
        if (i) line += "#";
        line += cell.m_Color;
        if (cell.m_bTip) line += "_t";
    }
    return line;
}

}  // namespace folding
