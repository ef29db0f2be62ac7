#include "modes/line/pairs/rules/SquareLevelParser.h"

#include <charconv>
#include <set>

#include "modes/line/pairs/rules/SquareBoard.h"

namespace {

constexpr std::string_view kSpace = " \t\r\n\v\f";

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::optional<int> ParseInt(std::string_view piece) {
    piece = Trim(piece);
    int value = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return value;
}

std::string Quote(std::string_view piece) {
    piece = Trim(piece);
    if (piece.size() > 24) return "\"" + std::string(piece.substr(0, 24)) + "...\"";
    return "\"" + std::string(piece) + "\"";
}

}  // namespace

std::optional<std::string> CheckSquareLevel(const SquareLevelModel& m) {
    const int s = m.side;
    if (s < 1 || s > kSquareMaxSide)
        return "side " + std::to_string(s) + " is outside 1 to " + std::to_string(kSquareMaxSide);
    if (m.width < 0 || m.width > s)
        return "width " + std::to_string(m.width) + " does not fit side " + std::to_string(s);
    if (m.width > 0 && (m.height < 1 || m.height > s))
        return "height " + std::to_string(m.height) + " does not fit side " + std::to_string(s);
    if (m.linePair < 1) return "pair count " + std::to_string(m.linePair) + " is below 1";
    if (static_cast<int>(m.data.size()) != m.linePair)
        return "pair count " + std::to_string(m.linePair) + " but " + std::to_string(m.data.size()) +
               " entries";
    std::set<int> used;
    int pairs = 0;
    for (size_t i = 0; i < m.data.size(); ++i) {
        const auto& entry = m.data[i];
        const std::string name = "entry " + std::to_string(i + 1);
        if (entry.empty()) return name + " is empty";
        for (size_t j = 0; j < entry.size(); ++j) {
            const int id = entry[j];
            if (id < 0 || id >= s * s)
                return name + ": cell " + std::to_string(id) + " is off the " + std::to_string(s) + "x" +
                       std::to_string(s) + " grid";
            if (!used.insert(id).second) return name + ": cell " + std::to_string(id) + " is used twice";
            if (j > 0 && SquareBoard::GetDirection(entry[j - 1], id, s) == LineDirection::None)
                return name + ": cell " + std::to_string(id) + " does not touch cell " +
                       std::to_string(entry[j - 1]);
        }
        if (entry.size() < 2) continue;
        ++pairs;
        // The colour of a pair is its entry's position.
        if (static_cast<int>(i) >= kSquareColourCount)
            return name + " needs colour " + std::to_string(i) + " but the board has " +
                   std::to_string(kSquareColourCount) + " colours";
    }
    if (pairs == 0) return "no entry forms a pair";
    return std::nullopt;
}

std::variant<SquareLevelModel, std::string> ParseSquareLevelLine(std::string_view line, int level) {
    const auto parts = Split(line, ';');
    const auto header = Split(parts[0], ',');
    if (header.size() != 4)
        return "the header " + Quote(parts[0]) + " needs four numbers (side,width,height,count)";
    int values[4];
    for (int i = 0; i < 4; ++i) {
        const auto v = ParseInt(header[i]);
        if (!v) return "the header holds " + Quote(header[i]) + ", not a number";
        values[i] = *v;
    }
    SquareLevelModel model;
    model.level = level;
    model.side = values[0];
    model.width = values[1];
    model.height = values[2];
    model.linePair = values[3];
    if (model.width == 0) model.width = model.height = model.side;
    if (model.linePair < 1) return "pair count " + std::to_string(model.linePair) + " is below 1";
    if (static_cast<int>(parts.size()) - 1 < model.linePair)
        return "pair count " + std::to_string(model.linePair) + " but " + std::to_string(parts.size() - 1) +
               " entries";
    // Parts after the count-th entry are not read.
    for (int e = 1; e <= model.linePair; ++e) {
        std::vector<int> cells;
        for (const auto piece : Split(parts[e], ',')) {
            const auto v = ParseInt(piece);
            if (!v) return "entry " + std::to_string(e) + " holds " + Quote(piece) + ", not a number";
            cells.push_back(*v);
        }
        model.data.push_back(std::move(cells));
    }
    if (auto why = CheckSquareLevel(model)) return *why;
    return model;
}

SquareLevelFile ParseSquareLevelFile(std::string_view text, std::string_view source) {
    SquareLevelFile file;
    for (const auto line : Split(text, '\n')) {
        if (Trim(line).empty()) continue;
        const int level = static_cast<int>(file.levels.size()) + 1;
        auto parsed = ParseSquareLevelLine(line, level);
        if (auto* why = std::get_if<std::string>(&parsed)) {
            file.error = std::string(source) + ": level " + std::to_string(level) + ": " + *why;
            break;
        }
        file.levels.push_back(std::move(std::get<SquareLevelModel>(parsed)));
    }
    return file;
}
