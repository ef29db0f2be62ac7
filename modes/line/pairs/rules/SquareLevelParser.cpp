#include "modes/line/pairs/rules/SquareLevelParser.h"

#include <algorithm>
#include <charconv>

#include "modes/line/pairs/rules/SquareBoard.h"

namespace {

constexpr std::string_view kSpace = " \t\r\n\v\f";

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// Takes the piece of `rest` up to the next `sep` (all of it when there is none) off its front;
// nullopt once nothing is left.
std::optional<std::string_view> NextPiece(std::optional<std::string_view>& rest, char sep) {
    if (!rest) return std::nullopt;
    const std::string_view s = *rest;
    const size_t at = s.find(sep);
    if (at == std::string_view::npos) {
        rest.reset();
        return s;
    }
    rest = s.substr(at + 1);
    return s.substr(0, at);
}

std::optional<int> ParseInt(std::string_view piece) {
    // Most numbers stand bare; only those with white space round them need trimming.
    if (!piece.empty() && (kSpace.find(piece.front()) != std::string_view::npos ||
                           kSpace.find(piece.back()) != std::string_view::npos))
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
    std::vector<char> used(static_cast<size_t>(s) * s, 0);
    int pairs = 0;
    for (size_t i = 0; i < m.data.size(); ++i) {
        const auto& entry = m.data[i];
        auto name = [&] { return "entry " + std::to_string(i + 1); };
        if (entry.empty()) return name() + " is empty";
        for (size_t j = 0; j < entry.size(); ++j) {
            const int id = entry[j];
            if (id < 0 || id >= s * s)
                return name() + ": cell " + std::to_string(id) + " is off the " + std::to_string(s) + "x" +
                       std::to_string(s) + " grid";
            if (used[id]) return name() + ": cell " + std::to_string(id) + " is used twice";
            used[id] = 1;
            if (j > 0 && SquareBoard::GetDirection(entry[j - 1], id, s) == LineDirection::None)
                return name() + ": cell " + std::to_string(id) + " does not touch cell " +
                       std::to_string(entry[j - 1]);
        }
        if (entry.size() < 2) continue;
        ++pairs;
        // The colour of a pair is its entry's position.
        if (static_cast<int>(i) >= kSquareColourCount)
            return name() + " needs colour " + std::to_string(i) + " but the board has " +
                   std::to_string(kSquareColourCount) + " colours";
    }
    if (pairs == 0) return "no entry forms a pair";
    return std::nullopt;
}

std::variant<SquareLevelModel, std::string> ParseSquareLevelLine(std::string_view line, int level) {
    std::optional<std::string_view> parts = line;
    const std::string_view head = *NextPiece(parts, ';');
    std::optional<std::string_view> numbers = head;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        const auto piece = NextPiece(numbers, ',');
        if (!piece) return "the header " + Quote(head) + " needs four numbers (side,width,height,count)";
        const auto v = ParseInt(*piece);
        if (!v) return "the header holds " + Quote(*piece) + ", not a number";
        values[i] = *v;
    }
    if (numbers) return "the header " + Quote(head) + " needs four numbers (side,width,height,count)";
    SquareLevelModel model;
    model.level = level;
    model.side = values[0];
    model.width = values[1];
    model.height = values[2];
    model.linePair = values[3];
    if (model.width == 0) model.width = model.height = model.side;
    if (model.linePair < 1) return "pair count " + std::to_string(model.linePair) + " is below 1";
    // Parts after the count-th entry are not read.
    for (int e = 1; e <= model.linePair; ++e) {
        const auto entry = NextPiece(parts, ';');
        if (!entry)
            return "pair count " + std::to_string(model.linePair) + " but " + std::to_string(e - 1) +
                   " entries";
        std::vector<int> cells;
        cells.reserve(std::count(entry->begin(), entry->end(), ',') + 1);
        std::optional<std::string_view> rest = *entry;
        while (const auto piece = NextPiece(rest, ',')) {
            const auto v = ParseInt(*piece);
            if (!v) return "entry " + std::to_string(e) + " holds " + Quote(*piece) + ", not a number";
            cells.push_back(*v);
        }
        model.data.push_back(std::move(cells));
    }
    if (auto why = CheckSquareLevel(model)) return *why;
    return model;
}

SquareLevelFile ParseSquareLevelFile(std::string_view text, std::string_view source) {
    SquareLevelFile file;
    std::optional<std::string_view> rest = text;
    while (const auto line = NextPiece(rest, '\n')) {
        if (Trim(*line).empty()) continue;
        const int level = static_cast<int>(file.levels.size()) + 1;
        auto parsed = ParseSquareLevelLine(*line, level);
        if (auto* why = std::get_if<std::string>(&parsed)) {
            file.error = std::string(source) + ": level " + std::to_string(level) + ": " + *why;
            break;
        }
        file.levels.push_back(std::move(std::get<SquareLevelModel>(parsed)));
    }
    return file;
}
