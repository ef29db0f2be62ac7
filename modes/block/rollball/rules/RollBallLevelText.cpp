/*
 * Checks and converts roll-ball level text in both directions. A package is split into lines, and
 * each non-empty one goes through the name check, which decides whether it is added or refused
 * under its number. A level record is parsed, read key by key and then checked as a whole, so a
 * model handed out has passed that check. The checks answer with the reason as text and nullopt
 * for success, so a set result means failure to their callers.
 */
#include "modes/block/rollball/rules/RollBallLevelText.h"

#include <set>

#include <nlohmann/json.hpp>

#include "modes/block/rollball/rules/RollBallGeometry.h"
#include "modes/block/rollball/rules/TileCodes.h"
#include "modes/common/LevelText.h"

namespace rollball {

std::optional<std::string> CheckLevelName(std::string_view name) {
    if (name.empty()) return "the name is empty";
    // The empty test above must come first, as back() and front() need a character. The loop below
    // would refuse a carriage return too, but only as a control character.
    if (name.back() == '\r')
        return "the name ends in a carriage return (the package has \"\\r\\n\" line ends)";
    for (const char c : name) {
        if (c == '\\') return "the name holds a backslash";
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there
        // and so count as below 0x20.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "the name holds a control character";
    }
    if (name.front() == '/') return "the name is an absolute path";
    for (const std::string_view part : modes::text::Split(name, '/')) {
        if (part.empty()) return "the name has an empty path part";
        if (part == "." || part == "..") return "the name leaves the level folder";
    }
    return std::nullopt;
}

modes::LevelFile<std::string> ParseLevelPackage(std::string_view text, std::string_view source) {
    modes::LevelFile<std::string> file;
    for (const std::string_view line : modes::text::Split(text, '\n')) {
        if (line.empty()) continue;
        if (auto why = CheckLevelName(line)) {
            // The number is taken before the entry is added: with the lines a, an empty one and
            // ../b, the last is refused as level 2.
            file.AddRefused(std::string(source) + ": level " + std::to_string(file.Count() + 1) + " " +
                            modes::text::Quote(line) + " is refused: " + *why);
            continue;
        }
        file.Add(std::string(line));
    }
    return file;
}

std::optional<std::string> CheckLevel(const RollBallLevelModel& level) {
    const int w = level.widthNum, h = level.heightNum;
    if (w < 1 || w > kMaxSide || h < 1 || h > kMaxSide)
        return "the board is " + std::to_string(w) + " x " + std::to_string(h) + "; 1 to " +
               std::to_string(kMaxSide) + " columns and rows fit";
    // The side limits come first, so this is at most 12 * 12 = 144; the cell lookups further down
    // rest on the size test that follows.
    const int cells = w * h;
    if (static_cast<int>(level.data.size()) != cells)
        return "\"data\" has " + std::to_string(level.data.size()) + " codes for " + std::to_string(cells) +
               " cells";
    for (size_t i = 0; i < level.data.size(); ++i)
        if (level.data[i] < 0 || level.data[i] > kMaxCode)
            return "cell " + std::to_string(i) + " has the code " + std::to_string(level.data[i]) +
                   ", not one of 0 to " + std::to_string(kMaxCode);
    const auto& path = level.succPath;
    if (path.empty()) return "\"succPath\" is empty";
    std::set<int> seen;
    for (size_t k = 0; k < path.size(); ++k) {
        const int cell = path[k];
        if (cell < 0 || cell >= cells)
            return "\"succPath\" leaves the board at step " + std::to_string(k) + " (cell " +
                   std::to_string(cell) + ")";
        if (!seen.insert(cell).second) return "\"succPath\" passes cell " + std::to_string(cell) + " twice";
        if (k == 0) continue;
        bool neighbours = false;
        // Asking for real neighbours instead of comparing numbers keeps rows apart: on a board 4
        // wide, cells 3 and 4 differ by one but lie on different rows.
        for (const MoveDirection d : kDirections) neighbours |= Neighbour(path[k - 1], d, w, h) == cell;
        if (!neighbours)
            return "\"succPath\" jumps from cell " + std::to_string(path[k - 1]) + " to cell " +
                   std::to_string(cell);
    }
    const int first = level.data[static_cast<size_t>(path.front())];
    if (first == 0)
        return "the first cell of \"succPath\" (" + std::to_string(path.front()) + ") holds no tile";
    if (!IsStartTerminal(first))
        return "the first cell of \"succPath\" (" + std::to_string(path.front()) +
               ") holds no start terminal";
    // Only the two ends are compared with the tiles; the codes between them are not, as those
    // pieces may still have to be slid into place.
    if (path.size() < 2 || !IsEndTerminal(level.data[static_cast<size_t>(path.back())]))
        return "the last cell of \"succPath\" (" + std::to_string(path.back()) + ") holds no end terminal";
    return std::nullopt;
}

namespace {

// An int of the JSON object under `key`, or nullopt with `error`.
std::optional<int> IntOf(const nlohmann::json& object, const char* key, std::string& error) {
    auto it = object.find(key);
    if (it == object.end()) {
        error = std::string("the key \"") + key + "\" is missing";
        return std::nullopt;
    }
    // The type test comes first and goes by how the number was written: 7.0 is a float to the
    // library and is refused.
    if (!it->is_number_integer() || *it < INT32_MIN || *it > INT32_MAX) {
        error = std::string("\"") + key + "\" is no whole number";
        return std::nullopt;
    }
    return it->get<int>();
}

std::optional<std::vector<int>> IntsOf(const nlohmann::json& object, const char* key, std::string& error) {
    auto it = object.find(key);
    if (it == object.end()) {
        error = std::string("the key \"") + key + "\" is missing";
        return std::nullopt;
    }
    if (!it->is_array()) {
        error = std::string("\"") + key + "\" is no list";
        return std::nullopt;
    }
    // An empty list passes here; CheckLevel refuses it later, as a board has at least one cell and
    // a path may not be empty.
    std::vector<int> out;
    out.reserve(it->size());
    for (const auto& v : *it) {
        if (!v.is_number_integer() || v < INT32_MIN || v > INT32_MAX) {
            error = std::string("\"") + key + "\" holds an entry that is no whole number";
            return std::nullopt;
        }
        out.push_back(v.get<int>());
    }
    return out;
}

}  // namespace

std::optional<RollBallLevelModel> ReadLevel(std::string_view json, std::string& error) {
    // The false turns exceptions off, so bad text comes back as a discarded value.
    const nlohmann::json object = nlohmann::json::parse(json, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        error = "the text is no JSON object";
        return std::nullopt;
    }
    RollBallLevelModel level;
    auto data = IntsOf(object, "data", error);
    if (!data) return std::nullopt;
    auto path = IntsOf(object, "succPath", error);
    if (!path) return std::nullopt;
    auto w = IntOf(object, "widthNum", error);
    if (!w) return std::nullopt;
    auto h = IntOf(object, "heightNum", error);
    if (!h) return std::nullopt;
    level.data = std::move(*data);
    level.succPath = std::move(*path);
    level.widthNum = *w;
    level.heightNum = *h;
    if (auto why = CheckLevel(level)) {
        error = *why;
        return std::nullopt;
    }
    return level;
}

std::string WriteLevel(const RollBallLevelModel& level) {
    // ordered_json keeps the keys in the order they are set; plain json would sort them and put
    // heightNum second. The level is written unchecked.
    nlohmann::ordered_json j;
    j["data"] = level.data;
    j["succPath"] = level.succPath;
    j["widthNum"] = level.widthNum;
    j["heightNum"] = level.heightNum;
    return j.dump();
}

}  // namespace rollball
